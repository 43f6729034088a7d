// 4x4 matrix in the device's layout: row-major, row vectors, row 3 holds the translation.
#pragma once

struct Mat4 {
  float m[4][4] = {};

  static constexpr Mat4 Identity() {
    Mat4 r;
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
    return r;
  }
  friend constexpr bool operator==(const Mat4& a, const Mat4& b) = default;
};

static_assert(sizeof(Mat4) == 16 * sizeof(float), "Mat4 is handed to the device as 16 packed floats");
