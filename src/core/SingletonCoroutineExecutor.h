#pragma once
// SingletonCoroutineExecutor: the persistent host of routines that belong to no
// component of their own (the delayed actions of ThreadsHelpers::Execute), so that they
// keep running across scene changes and whatever happens to the object they act for.

#include "core/Singleton.h"

namespace Morvel
{
class SingletonCoroutineExecutor : public Singleton<SingletonCoroutineExecutor>
{
 protected:
  void OnAwake() override {}
  void OnStart() override {}
};
}  // namespace Morvel
