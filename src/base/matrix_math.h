// The six vector and matrix functions the game uses, written from their definitions.
#pragma once

#include "base/mat4.h"
#include "base/vec3.h"

// out = v / |v|; the zero vector (or one too short to divide by) normalises to zero.
Vec3* Vec3Normalize(Vec3* out, const Vec3* v);
// (x, y, z, 1) * m, divided by w. out may alias v.
Vec3* Vec3TransformCoord(Vec3* out, const Vec3* v, const Mat4* m);
// out = a * b (a applies first to a row vector). out may alias a or b.
Mat4* MatrixMultiply(Mat4* out, const Mat4* a, const Mat4* b);
Mat4* MatrixScaling(Mat4* out, float sx, float sy, float sz);
Mat4* MatrixTranslation(Mat4* out, float x, float y, float z);
// Scale by s, then translate by t: the only form of the general transformation the game needs.
Mat4* MatrixTransformation(Mat4* out, const Vec3* scaling, const Vec3* translation);
