#include "rules/extended_float.h"

namespace expcalc {

namespace {

// Formed once, on first use, each by one correctly rounded division.
struct TConstants {
    TExt OneFifteenth = TExt(1) / TExt(15);
    TExt Light = TExt(1667) / TExt(10000);
    TExt Medium = TExt(3334) / TExt(10000);
    TExt Heavy = TExt(6667) / TExt(10000);
};

const TConstants& Constants() {
    static const TConstants constants;
    return constants;
}

}  // namespace

const TExt& OneFifteenth() {
    return Constants().OneFifteenth;
}
const TExt& LightFraction() {
    return Constants().Light;
}
const TExt& MediumFraction() {
    return Constants().Medium;
}
const TExt& HeavyFraction() {
    return Constants().Heavy;
}

std::int64_t TruncToInt64(const TExt& value) {
    return value.convert_to<std::int64_t>();
}

std::int64_t RoundToInt64(const TExt& value) {
    // value - trunc(value) is exact for |value| < 2^63: the fraction bits of
    // an extended value all fit in its own significand.
    const std::int64_t whole = TruncToInt64(value);
    const TExt fraction = value - TExt(whole);
    const TExt half = TExt(1) / TExt(2);
    if (fraction > half) return whole + 1;
    if (fraction < -half) return whole - 1;
    if (fraction == half && whole % 2 != 0) return whole + 1;
    if (fraction == -half && whole % 2 != 0) return whole - 1;
    return whole;
}

}  // namespace expcalc
