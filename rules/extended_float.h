#pragma once
// The 80-bit extended floating point of the hit point and encumbrance rules:
// a 64-bit significand, every single operation rounded to nearest with ties
// to even. Done in software so the figures are the same on every processor.

#include <cstdint>

#include <boost/multiprecision/cpp_bin_float.hpp>

namespace expcalc {

// Expression templates are off in this type, so each operation is evaluated
// and rounded on its own, in the order written; nothing is fused.
using TExt = boost::multiprecision::cpp_bin_float_double_extended;

// The extended values nearest to 1/15, 0.1667, 0.3334 and 0.6667, each from
// one correctly rounded division of two exact integers.
const TExt& OneFifteenth();
const TExt& LightFraction();
const TExt& MediumFraction();
const TExt& HeavyFraction();

// Conversions to a 64-bit signed integer, for values below 2^63 in
// magnitude (the rules never produce others): truncation toward zero, and
// rounding to nearest with ties to even.
std::int64_t TruncToInt64(const TExt& value);
std::int64_t RoundToInt64(const TExt& value);

}  // namespace expcalc
