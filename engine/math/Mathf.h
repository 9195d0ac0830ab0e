#pragma once
#include <string>

namespace Engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline constexpr float Epsilon = 1.401298e-45f;

// Clamp; with an empty range (max < min) it gives max, which the game's tables rely on.
float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Lerp(float a, float b, float t); // t clamped to 0..1
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
bool Approximately(float a, float b);
float Sign(float f); // 1 for zero and positive
// a + b clamped to [min, max], with no overflow on the way.
int ClampedAdd(int a, int b, int min, int max);

// Rounding: halves go to the even neighbour (2.5 → 2, 3.5 → 4).
double Round(double value);
float Round(float value);
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

} // namespace Engine::Mathf

namespace Engine {

// The game's default text of a number, the same in every locale (stored texts and tables
// use it): 30 → "30", 0.5f → "0.5", 1.5e7f → "1.5E+07". Floats keep 7 significant
// digits, doubles 15.
std::string ToText(float value);
std::string ToText(double value);
std::string ToText(int value);
std::string ToText(long long value);

// Locale-independent parsing; false when the text is not a whole number.
bool TryParseInt(const std::string& text, int& out);
bool TryParseFloat(const std::string& text, float& out);

} // namespace Engine
