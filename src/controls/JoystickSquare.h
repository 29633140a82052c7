#pragma once
// JoystickSquare: the square on-screen joystick as an interface component. It takes the
// pointer-down, drag and pointer-up events of its rectangle; the first finger down owns
// it until it lifts. The numbers live in SquareJoystickModel; this component measures
// the background on the screen, feeds the model and moves the knob.
//
// Variants hook in through HandleOnPointerDown, HandleOnPointerUp and HandleInput.

#include <memory>

#include "controls/SquareJoystickModel.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/IPointerHandlers.h"

namespace Platform
{
class RectTransform;
class Canvas;
}  // namespace Platform

namespace Morvel
{
class JoystickSquare : public Platform::Component,
                       public Platform::IPointerDownHandler,
                       public Platform::IDragHandler,
                       public Platform::IPointerUpHandler
{
 public:
  JoystickSquare();
  ~JoystickSquare() override;

  // Scene data.
  Platform::Ref<Platform::RectTransform> background;
  Platform::Ref<Platform::RectTransform> handle;

  float HandleRange() const { return m_model->HandleRange(); }
  void SetHandleRange(float _value) { m_model->SetHandleRange(_value); }
  float DeadZone() const { return m_model->DeadZone(); }
  void SetDeadZone(float _value) { m_model->SetDeadZone(_value); }
  Morvel::AxisOptions GetAxisOptions() const { return m_model->GetAxisOptions(); }
  void SetAxisOptions(Morvel::AxisOptions _options) { m_model->SetAxisOptions(_options); }
  bool SnapX() const { return m_model->SnapX(); }
  void SetSnapX(bool _snap) { m_model->SetSnapX(_snap); }
  bool SnapY() const { return m_model->SnapY(); }
  void SetSnapY(bool _snap) { m_model->SetSnapY(_snap); }

  float Horizontal() const { return m_model->Horizontal(); }
  float Vertical() const { return m_model->Vertical(); }
  Platform::Vector2 Direction() const { return m_model->Direction(); }
  bool IsPressed() const { return m_model->IsPressed(); }

  void Start() override;
  void OnPointerDown(const Platform::PointerEventData& _event) override;
  void OnDrag(const Platform::PointerEventData& _event) override;
  void OnPointerUp(const Platform::PointerEventData& _event) override;

 protected:
  explicit JoystickSquare(std::unique_ptr<SquareJoystickModel> _model);

  virtual void HandleOnPointerDown(const Platform::PointerEventData& _event);
  virtual void HandleOnPointerUp(const Platform::PointerEventData& _event);
  virtual void HandleInput(const Platform::Vector2& _input, const Platform::Vector2& _radius,
                           Platform::Component* _camera);
  Platform::Vector2 ScreenPointToAnchoredPosition(const Platform::Vector2& _screenPoint) const;

  SquareJoystickModel& Model() const { return *m_model; }
  Platform::RectTransform* BaseRect() const { return m_baseRect.Get(); }

 private:
  std::unique_ptr<SquareJoystickModel> m_model;
  Platform::Ref<Platform::RectTransform> m_baseRect;
  Platform::Ref<Platform::Canvas> m_canvas;
  Platform::Ref<Platform::Component> m_cam;
};
}  // namespace Morvel
