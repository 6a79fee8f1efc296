#pragma once
// The scene renderer's one GL program. Modes: 0 lit (Lambert over up to four lights plus
// ambient), 1 unlit, 2 flat (the colour alone: shadow casters seen by a light camera with a
// replacement shader), 3 particle (unlit, a soft round sprite). Receivers are darkened by up
// to two projectors: inside a projector's frustum the alpha of its texture times its
// strength. Shapes come from the shape buffer (normal and cap attributes), batches from the
// batch buffer (colour attribute); the attributes a buffer lacks read their constant values.
namespace engine::scene {

inline constexpr const char* SCENE_VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aCap;
layout(location = 4) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec3 uSize;
uniform vec2 uCapsule;  // radius, half length of the straight part; 0: not a capsule
uniform vec4 uUvST;     // scale, offset
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec2 vShapeUv;
out vec4 vColor;
void main() {
  vec3 local = aPos * uSize;
  if (uCapsule.x > 0.0) local.y = aPos.y * 2.0 * uCapsule.x + aCap * uCapsule.y;
  vec4 world = uModel * vec4(local, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMat * aNormal;
  vShapeUv = aUv;
  vUv = aUv * uUvST.xy + uUvST.zw;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* SCENE_FRAGMENT_SHADER = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec2 vShapeUv;
in vec4 vColor;
uniform int uMode;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform int uLightMask;
uniform vec4 uLightPos[4];    // w 0: xyz towards the light; w 1: xyz its position
uniform vec4 uLightColor[4];  // rgb colour x intensity, a range
uniform mat4 uProj0;
uniform mat4 uProj1;
uniform sampler2D uProjTex0;
uniform sampler2D uProjTex1;
uniform vec2 uProjStrength;   // per projector; 0 where it does not reach this receiver
uniform vec3 uEye;
uniform vec3 uFog;            // on, start, end
uniform vec3 uFogColor;
out vec4 fragColor;

float Shadowed(mat4 m, sampler2D t, float strength) {
  if (strength <= 0.0) return 1.0;
  vec4 c = m * vec4(vWorld, 1.0);
  if (c.w <= 0.0) return 1.0;
  vec3 ndc = c.xyz / c.w;
  if (any(greaterThan(abs(ndc), vec3(1.0)))) return 1.0;
  return 1.0 - strength * texture(t, ndc.xy * 0.5 + 0.5).a;
}

void main() {
  if (uMode == 2) {
    fragColor = uColor;
    return;
  }
  vec4 c = texture(uTex, vUv) * uColor * vColor;
  if (uMode == 0) {
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < 4; ++i) {
      if (i >= uLightCount) break;
      if ((uLightMask & (1 << i)) == 0) continue;
      vec3 l = uLightPos[i].xyz;
      float fall = 1.0;
      if (uLightPos[i].w > 0.5) {
        vec3 d = uLightPos[i].xyz - vWorld;
        float dist = length(d);
        l = d / max(dist, 1e-4);
        fall = clamp(1.0 - dist / max(uLightColor[i].a, 1e-4), 0.0, 1.0);
        fall *= fall;
      }
      light += uLightColor[i].rgb * max(dot(n, l), 0.0) * fall;
    }
    c.rgb *= light;
  } else if (uMode == 3) {
    vec2 d = vShapeUv * 2.0 - 1.0;
    c.a *= clamp(1.0 - dot(d, d), 0.0, 1.0);
  }
  c.rgb *= Shadowed(uProj0, uProjTex0, uProjStrength.x) * Shadowed(uProj1, uProjTex1, uProjStrength.y);
  if (uFog.x > 0.5) {
    float f = clamp((uFog.z - distance(vWorld, uEye)) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
    c.rgb = mix(uFogColor, c.rgb, f);
  }
  fragColor = c;
}
)";

}  // namespace engine::scene
