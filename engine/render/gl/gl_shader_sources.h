// The game's five shader programs, without their version line (GlShader adds it): lit or unlit
// flat-coloured meshes, flat sprite shapes drawn from their outline, particles, the sky gradient,
// and the textured 2D overlay. Kept short on purpose: Lambert plus a sky/ground ambient is the whole look.
#pragma once

namespace ShaderSources {

inline constexpr const char* MESH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* MESH_FRAGMENT = R"(
in vec3 vNormal;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec4 fragColor;
void main() {
    if (uLit == 0) { fragColor = uColor; return; }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;   // thin drawn shapes are seen from both sides
    float sun = max(dot(n, uToSun), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    fragColor = vec4(min(uColor.rgb * (ambient + uSunColor * sun), vec3(1.0)), uColor.a);
}
)";

inline constexpr const char* SPRITE_VERTEX = R"(
layout(location = 0) in vec2 aCorner;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec2 vPoint;
void main() {
    vPoint = aCorner * 2.0;
    gl_Position = uViewProjection * (uModel * vec4(aCorner, 0.0, 1.0));
}
)";

// Shapes: 0 rectangle, 1 disc, 2 ring, 3 soft disc (same order as SpriteShape).
inline constexpr const char* SPRITE_FRAGMENT = R"(
in vec2 vPoint;
uniform vec4 uColor;
uniform int uShape;
uniform float uRingThickness;
out vec4 fragColor;
void main() {
    float r = length(vPoint);
    float edge = max(fwidth(r), 1e-4);
    float a = 1.0;
    if (uShape == 1) {
        a = 1.0 - smoothstep(1.0 - edge, 1.0, r);
    } else if (uShape == 2) {
        float inner = 1.0 - uRingThickness;
        a = (1.0 - smoothstep(1.0 - edge, 1.0, r)) * smoothstep(inner - edge, inner, r);
    } else if (uShape == 3) {
        float t = clamp(1.0 - r * r, 0.0, 1.0);
        a = t * t;
    }
    if (a <= 0.0) discard;
    fragColor = vec4(uColor.rgb, uColor.a * a);
}
)";

// Particles come in one batch of camera-facing quads: the corner, already scaled to the speck's
// size, is laid along the camera's right and up.
inline constexpr const char* PARTICLE_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vPoint;
out vec4 vColor;
void main() {
    vPoint = sign(aCorner);
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition + uRight * aCorner.x + uUp * aCorner.y, 1.0);
}
)";

inline constexpr const char* PARTICLE_FRAGMENT = R"(
in vec2 vPoint;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vPoint);
    float a = 1.0 - smoothstep(0.55, 1.0, r);
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

inline constexpr const char* SKY_VERTEX = R"(
out float vHeight;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vHeight = corner.y;   // 0 at the bottom of the screen, 1 at the top
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

inline constexpr const char* SKY_FRAGMENT = R"(
in float vHeight;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(uHorizon, uTop, smoothstep(0.15, 1.0, vHeight)), 1.0);
}
)";

inline constexpr const char* OVERLAY_VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* OVERLAY_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uImage;
out vec4 fragColor;
void main() {
    fragColor = texture(uImage, vUv) * vColor;
}
)";

}  // namespace ShaderSources
