/*
 * Works out what raising one attribute buys by costing the plan twice. PointGain copies the plan,
 * sets the row's value and arrows to the target, runs PlanFigures on both the original and the
 * copy, and keeps the differences. RowMoves and the captions tell which figures a row can move and
 * how each is labelled.
 */
#include "rules/point_gains.h"

#include <algorithm>

#include "rules/int32_math.h"

namespace expcalc {

namespace {

// The captions are listed in TGainFigure order because GainFigureCaption indexes this array by the
// enum's value. at() throws for a value past the end.
constexpr std::array<std::string_view, kGainFigures> kCaptions{"HP Low",      "HP High", "HP Average", "Regeneration",
                                                               "Encumbrance", "Light",   "Medium",     "Heavy"};

std::int64_t GainFigureOf(TGainFigure figure, const TInfoFigures& info) {
    // Each figure is returned as 64 bits, so PointGain takes its after-minus-before difference in
    // 64 bits.
    switch (figure) {
        case TGainFigure::HPLow: return info.HPLow;
        case TGainFigure::HPHigh: return info.HPHigh;
        case TGainFigure::HPAverage: return info.HPAverage;
        case TGainFigure::Regeneration: return info.ManaRegen;
        case TGainFigure::Encumbrance: return info.Encumbrance.Total;
        case TGainFigure::Light: return info.Encumbrance.Light;
        case TGainFigure::Medium: return info.Encumbrance.Medium;
        case TGainFigure::Heavy: return info.Encumbrance.Heavy;
    }
    return 0;
}

}  // namespace

std::string_view GainFigureCaption(TGainFigure figure) {
    return kCaptions.at(static_cast<std::size_t>(figure));
}

bool RowMoves(std::size_t row, const TClassData& cls, TGainFigure figure) {
    switch (static_cast<TAttribute>(row)) {
        // These comparisons depend on the enum's order: the HP figures come first, and Encumbrance
        // with the three loads comes last.
        case TAttribute::Str: return figure >= TGainFigure::Encumbrance;
        case TAttribute::Hea: return figure <= TGainFigure::HPAverage;
        case TAttribute::Int:
            return figure == TGainFigure::Regeneration && (cls.MagicType == mtMage || cls.MagicType == mtDruid);
        case TAttribute::Wil:
            return figure == TGainFigure::Regeneration && (cls.MagicType == mtPriest || cls.MagicType == mtDruid);
        case TAttribute::Cha: return figure == TGainFigure::Regeneration && cls.MagicType == mtBard;
        case TAttribute::Agl: break;
    }
    return false;
}

TPointGain PointGain(const TCharacterPlan& plan, std::size_t row, std::int32_t points) {
    TPointGain gain;
    const TAttributeRange range = AttributeRange(*plan.Race, row);
    const std::int32_t from = plan.Attributes[row].Position;
    gain.From = from;
    // When nothing can be raised, Possible stays false and To, CP and Changes keep their zero
    // defaults.
    if (range.IsEmpty() || from >= range.Max) {
        return gain;
    }
    gain.Possible = true;
    // The step counts from the arrows, not from the value. With the arrows at 50, a step of 10 and
    // a maximum of 55, To is 55.
    gain.To = points <= 0 ? range.Max : std::min<std::int32_t>(from + points, range.Max);
    TCharacterPlan raised = plan;
    raised.Attributes[row] = {gain.To, static_cast<std::int16_t>(gain.To)};
    const TPlanFigures before = PlanFigures(plan);
    const TPlanFigures after = PlanFigures(raised);
    gain.CP = WrapSub(after.CP.UsedTotal, before.CP.UsedTotal);
    gain.LevelRequired = after.CP.LevelRequired;
    gain.Remaining = after.CP.Remaining;
    for (std::size_t figure = 0; figure < kGainFigures; ++figure) {
        const auto which = static_cast<TGainFigure>(figure);
        gain.Changes[figure] = GainFigureOf(which, after.Info) - GainFigureOf(which, before.Info);
    }
    return gain;
}

}  // namespace expcalc
