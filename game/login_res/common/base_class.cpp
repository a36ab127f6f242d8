/*
 * Text, parsing and distance functions of CVector.
 */
#include "game/login_res/common/base_class.h"

#include <cmath>

#include "game/launch_res/common/engine_access.h"

namespace game {

namespace {
std::string PartText(double v) {
  // The bound keeps the cast inside the int64 range, which ends near 9.22e18; larger, fractional
  // and non-finite values print as reals.
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.2e18) return NumberText(static_cast<int64_t>(v));
  return NumberText(v);
}
}  // namespace

std::string CVector::ToString() const { return PartText(x) + "," + PartText(y) + "," + PartText(z); }

double CVector::distancesq(const CVector& other) const {
  const CVector d = *this - other;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

double CVector::distancesqxy(const CVector& other) const {
  const double dx = x - other.x, dy = y - other.y;
  return dx * dx + dy * dy;
}

bool CVector::FromString(std::string_view text) {
  const auto parts = g_fnSplitStringToIntArray(text, ",");
  // All three parts are checked before the first is stored, so a failure never leaves a
  // half-changed vector. Parts after the third are ignored.
  if (parts.size() < 3 || !parts[0] || !parts[1] || !parts[2]) {
    Eng().console().Line("CVector: \"" + std::string(text) + "\" is not three integers");
    return false;
  }
  x = static_cast<double>(*parts[0]);
  y = static_cast<double>(*parts[1]);
  z = static_cast<double>(*parts[2]);
  return true;
}

// Division multiplies by 1 / k, so a zero vector would give 0 times infinity, which is NaN in each
// part.
CVector CVector::GetNormalize() const { return *this / GetLen(); }

double CVector::GetDistance(const CVector& other) const { return std::sqrt(distancesq(other)); }

double CVector::GetLen() const { return std::sqrt(x * x + y * y + z * z); }

}  // namespace game
