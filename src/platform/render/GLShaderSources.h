/*
 * Supplies the GLSL text as constant strings, to be linked in vertex and fragment pairs whose out
 * and in variables must keep matching names and types. The surface pair multiplies base colour,
 * texture and vertex colour, then applies light, then fog, so fog covers the lit result. The sky
 * pair takes no vertex attributes: it makes its own triangle and turns each pixel back into a
 * world direction to choose a gradient colour.
 */
#pragma once
// The GLSL 3.30 programs of the GL backend: one for surfaces (lit or unlit, with
// texture, vertex colour and fog) and one for the gradient sky behind everything.

namespace Platform::GLShaderSources
{
// vDepth is view-space z and serves as the fog distance, so uView must look along +z; negative
// depths count as 0.
inline constexpr const char* SURFACE_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main()
{
  vec4 world = uModel * vec4(aPosition, 1.0);
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vColor = aColor;
  vDepth = (uView * world).z;
  gl_Position = uViewProjection * world;
}
)";

// Interpolation shortens normals, so vNormal is normalised again, while uLightDirection must
// arrive with unit length. Linear fog with uFogParams.x = 10 and y = 50 keeps half the surface
// colour at depth 30. Alpha is never fogged.
inline constexpr const char* SURFACE_FRAGMENT = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform vec4 uBaseColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
out vec4 fragColor;
void main()
{
  vec4 color = uBaseColor * texture(uTexture, vUv) * vColor;
  if (uLit == 1)
  {
    float facing = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    color.rgb *= uAmbient + uLightColor * facing;
  }
  if (uFogMode != 0)
  {
    float distance = max(vDepth, 0.0);
    float keep = 1.0;
    if (uFogMode == 1)
      keep = clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 0.0001), 0.0, 1.0);
    else if (uFogMode == 2)
      keep = exp(-uFogParams.z * distance);
    else
      keep = exp(-(uFogParams.z * distance) * (uFogParams.z * distance));
    color.rgb = mix(uFogColor, color.rgb, keep);
  }
  fragColor = color;
}
)";

// Vertex ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one triangle that covers the whole
// screen. Depth lands exactly on the far plane.
inline constexpr const char* SKY_VERTEX = R"(#version 330 core
out vec2 vNdc;
void main()
{
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vNdc = corner * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// The height is negated below the horizon because pow is undefined for a negative base.
inline constexpr const char* SKY_FRAGMENT = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
out vec4 fragColor;
void main()
{
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 direction = normalize(far.xyz / far.w - uCameraPosition);
  float height = direction.y;
  if (height >= 0.0)
    fragColor = mix(uHorizon, uTop, pow(height, 0.6));
  else
    fragColor = mix(uHorizon, uBottom, pow(-height, 0.6));
  fragColor.a = 1.0;
}
)";
}  // namespace Platform::GLShaderSources
