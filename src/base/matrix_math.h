// The six vector and matrix functions the game uses, written from their definitions.
#pragma once

#include "base/mat4.h"
#include "base/vec3.h"

// v / |v|; the zero vector (or one too short to divide by) normalises to zero.
Vec3 Normalized(const Vec3& v);
// (x, y, z, 1) * m, divided by w: a point moved by the transform m.
Vec3 TransformPoint(const Vec3& v, const Mat4& m);
// a * b: a applies first to a row vector, then b.
Mat4 Multiply(const Mat4& a, const Mat4& b);
Mat4 ScalingMatrix(float sx, float sy, float sz);
Mat4 TranslationMatrix(float x, float y, float z);
// Scale by s, then translate by t: the only form of the general transformation the game needs.
Mat4 ScaleThenTranslate(const Vec3& scaling, const Vec3& translation);
