#include "rules/extended_float.h"

namespace expcalc {

namespace {

// Formed once, on first use, each by one correctly rounded division.
struct TConstants {
    Ext OneFifteenth = Ext(1) / Ext(15);
    Ext Light = Ext(1667) / Ext(10000);
    Ext Medium = Ext(3334) / Ext(10000);
    Ext Heavy = Ext(6667) / Ext(10000);
};

const TConstants& Constants() {
    static const TConstants constants;
    return constants;
}

}  // namespace

const Ext& OneFifteenth() {
    return Constants().OneFifteenth;
}
const Ext& LightFraction() {
    return Constants().Light;
}
const Ext& MediumFraction() {
    return Constants().Medium;
}
const Ext& HeavyFraction() {
    return Constants().Heavy;
}

std::int64_t TruncToInt64(const Ext& value) {
    return value.convert_to<std::int64_t>();
}

std::int64_t RoundToInt64(const Ext& value) {
    // value - trunc(value) is exact for |value| < 2^63: the fraction bits of
    // an extended value all fit in its own significand.
    const std::int64_t whole = TruncToInt64(value);
    const Ext fraction = value - Ext(whole);
    const Ext half = Ext(1) / Ext(2);
    if (fraction > half) return whole + 1;
    if (fraction < -half) return whole - 1;
    if (fraction == half && whole % 2 != 0) return whole + 1;
    if (fraction == -half && whole % 2 != 0) return whole - 1;
    return whole;
}

}  // namespace expcalc
