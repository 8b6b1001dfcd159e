// Checker charts (the EZ kinds): the checker patches of page 1 teach the
// engine's checker the display colour each node of the 3-level RGB cube
// takes when printed and measured; the checker then predicts every other
// patch, and patches measured more than 50 (CIE76) from their prediction
// are outlined as questionable. The outline is the flag's only record.
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "Corvex3PrintApp.h"
#include "TargetWindow.h"
#include "TargetWindowMeasures.h"

namespace cvx::target {
namespace {

constexpr double kNone = std::numeric_limits<double>::infinity();
constexpr float kFlagDistance = 50.0f;
constexpr PackedColor kPureWhite = 0xFFFFFF;
constexpr PackedColor kUnmeasuredWhite = 0xF8F8F8;

// One bound of a channel: |v| < limit, v > limit or v < limit (strict).
struct Bound {
    enum Kind { Abs, Above, Below } kind;
    double limit;
    bool Holds(double v) const {
        switch (kind) {
            case Abs: return std::fabs(v) < limit;
            case Above: return v > limit;
            case Below: return v < limit;
        }
        return false;
    }
};

// The Lab window a measured node must lie in.
struct NodeWindow {
    double lowL, highL;  // strict; kNone for no bound
    Bound a, b;
    bool Holds(double L, double av, double bv) const {
        return (lowL == -kNone || L > lowL) && (highL == kNone || L < highL) && a.Holds(av) && b.Holds(bv);
    }
};

constexpr Bound AbsBelow(double v) { return {Bound::Abs, v}; }
constexpr Bound Above(double v) { return {Bound::Above, v}; }
constexpr Bound Below(double v) { return {Bound::Below, v}; }

// Indexed by node 9r + 3g + b.
const NodeWindow kNodeWindows[27] = {
    {-kNone, 30, AbsBelow(20), AbsBelow(20)},  // 0 black
    {-kNone, 30, AbsBelow(20), AbsBelow(20)},  // 1
    {3, 65, Above(-50), Below(50)},            // 2 blue
    {-kNone, 40, Above(-50), Below(50)},       // 3
    {-kNone, 40, Above(-50), Below(50)},       // 4
    {-kNone, 40, Above(-50), Below(50)},       // 5
    {10, 80, Below(50), Above(-50)},           // 6 green
    {10, 80, Below(50), Above(-50)},           // 7
    {25, 80, Below(50), Below(50)},            // 8 cyan
    {12, 70, Above(-20), Above(-20)},          // 9
    {12, 70, Above(-20), Above(-40)},          // 10
    {12, 70, Above(0), Above(-70)},            // 11
    {20, 80, AbsBelow(50), AbsBelow(50)},      // 12
    {20, kNone, AbsBelow(20), AbsBelow(20)},   // 13 mid-gray
    {20, 80, AbsBelow(30), Above(-60)},        // 14
    {30, 80, Below(0), Above(0)},              // 15
    {30, 80, Below(0), Above(-10)},            // 16
    {30, 80, Below(0), Below(0)},              // 17
    {10, 80, Above(-50), Above(-50)},          // 18 red
    {10, 80, Above(-50), Above(-50)},          // 19
    {10, 75, Above(-50), Above(-50)},          // 20 magenta
    {10, 80, Above(-50), Above(-50)},          // 21
    {10, 80, Above(-50), Above(-50)},          // 22
    {10, 80, Above(-50), Above(-50)},          // 23
    {60, kNone, Above(-20), Above(50)},        // 24 yellow
    {60, kNone, Above(-20), Above(30)},        // 25
    {87, kNone, AbsBelow(20), AbsBelow(20)},   // 26 white
};

// The nine nodes both checker kinds print, in test order, with their patch
// on the 225-patch kinds (patch 9 there is a second black of no node).
constexpr int kPrintedNodes[9] = {0, 26, 13, 8, 2, 6, 18, 20, 24};
// The other 18 nodes, tested on the 729-patch kinds only, by their patches
// 1; 9, 10, 11; 19; 3, 4, 5; 12; 14; 21, 22, 23; 7; 15, 16, 17; 25.
constexpr int kOtherNodes[18] = {1, 3, 4, 5, 7, 9, 10, 11, 12, 14, 15, 16, 17, 19, 21, 22, 23, 25};

int LevelR(int node) { return node / 9; }
int LevelG(int node) { return node / 3 % 3; }
int LevelB(int node) { return node % 3; }
int NodeOf(int r, int g, int b) { return 9 * r + 3 * g + b; }

// The node's patch: row g, column 3r + b on the 729-patch kinds; the
// position in the printed list on the 225-patch kinds.
Integer PatchOfNode(int node, bool is729) {
    if (is729) return 9 * LevelG(node) + 3 * LevelR(node) + LevelB(node);
    for (Integer i = 0; i < 9; ++i)
        if (kPrintedNodes[i] == node) return i;
    return -1;
}

// On the 225-patch kinds a node that is not printed is the channel mean of
// the printed corners around it: an edge midpoint of two, a face centre of
// four (sums truncated).
void FillUnprintedNodes(CheckerBlock& block) {
    for (int node = 0; node < 27; ++node) {
        const int levels[3] = {LevelR(node), LevelG(node), LevelB(node)};
        int middles = 0;
        for (int level : levels) middles += level == 1 ? 1 : 0;
        if (middles != 1 && middles != 2) continue;
        std::vector<std::array<int, 3>> sources = {{levels[0], levels[1], levels[2]}};
        for (int channel = 0; channel < 3; ++channel) {
            if (levels[channel] != 1) continue;
            std::vector<std::array<int, 3>> next;
            for (auto source : sources) {
                source[channel] = 0;
                next.push_back(source);
                source[channel] = 2;
                next.push_back(source);
            }
            sources = next;
        }
        const int count = static_cast<int>(sources.size());
        for (int channel = 0; channel < 3; ++channel) {
            int sum = 0;
            for (const auto& s : sources) sum += block[static_cast<size_t>(3 * NodeOf(s[0], s[1], s[2]) + channel)];
            block[static_cast<size_t>(3 * node + channel)] = static_cast<std::uint8_t>(sum / count);
        }
    }
}

}  // namespace

void TargetWindow::DoGetEZPatchLab(Integer index, float& L, float& a, float& b, float& absA, float& absB) const {
    const cvx::profiling::LabColor& lab = fMeasuredLabArray.at(static_cast<size_t>(index));
    L = lab.L;
    a = lab.a;
    b = lab.b;
    absA = std::fabs(a);
    absB = std::fabs(b);
}

void TargetWindow::DoHandleEZPatchHighlighting(Integer index, bool passed, bool setOutline, bool& allPassed) {
    if (!passed) allPassed = false;
    if (setOutline) cvx::fw::Deref(PageModel()).DoHighlightPatch(index, !passed);
}

void TargetWindow::DoInitEZChecking(bool setOutlines) {
    if (!App().fSettings.fAllowEZChecking) return;
    const bool is729 = fChart.Is729EZTarget();
    const Integer n = is729 ? 27 : 10;
    if (!fChart.IsEZTarget() || static_cast<Integer>(fMeasuredLabArray.size()) - 1 <= n) return;
    bool allMeasured = true;
    bool allPassed = true;
    if (fEZChecking) DoFreeEZChecking();
    for (Integer i = 0; i < n; ++i)
        if (IsUnmeasured(fMeasuredLabArray[static_cast<size_t>(i)])) allMeasured = false;
    if (allMeasured) {
        auto test = [&](int node) {
            const Integer patch = PatchOfNode(node, is729);
            float L, a, b, absA, absB;
            DoGetEZPatchLab(patch, L, a, b, absA, absB);
            const bool passed = kNodeWindows[node].Holds(L, a, b);
            DoHandleEZPatchHighlighting(patch, passed, setOutlines, allPassed);
        };
        for (int node : kPrintedNodes) test(node);
        if (is729)
            for (int node : kOtherNodes) test(node);
    }
    if (allMeasured && allPassed) {
        CheckerBlock block{};
        for (int node = 0; node < 27; ++node) {
            const Integer patch = PatchOfNode(node, is729);
            if (patch < 0) continue;
            const PackedColor c = fMeasuredColorList.at(static_cast<size_t>(patch));
            block[static_cast<size_t>(3 * node)] = static_cast<std::uint8_t>(RedOf(c));
            block[static_cast<size_t>(3 * node + 1)] = static_cast<std::uint8_t>(GreenOf(c));
            block[static_cast<size_t>(3 * node + 2)] = static_cast<std::uint8_t>(BlueOf(c));
        }
        if (!is729) FillUnprintedNodes(block);
        TargetCheckerEngine& engine = EngineSource()();
        if (engine.InitEZChecking()) {
            engine.SetEZCheckingRGBValues(block);
            fEZChecking = true;
        }
    }
    DoUpdateTarget();
}

void TargetWindow::DoFreeEZChecking() {
    if (!App().fSettings.fAllowEZChecking || !fChart.IsEZTarget()) return;
    if (fEZChecking) {
        fEZChecking = false;
        EngineSource()().FreeEZChecking();
    }
    const Integer last = fChart.Is729EZTarget() && fChart.fPage <= 7 ? 107 : 119;
    if (Target* t = PageModel())
        for (Integer i = 0; i <= last; ++i) t->DoHighlightPatch(i, false);
    DoUpdateTarget();
}

bool TargetWindow::IsInEZCheckerPatches() const {
    if (fChart.fPage > 1) return false;
    return fChart.Is225EZTarget() ? fMeasRow == 0 : fMeasRow <= 2;
}

namespace {

// The page's patches that the page check and test visit (both included).
struct CheckRange {
    Integer first, last;
};

CheckRange CheckRangeOf(const TargetChartModel& chart) {
    const bool firstPage = chart.fPage <= 1;
    if (chart.Is729EZTarget()) {
        if (chart.fPage >= 8) return {0, 119};
        return {firstPage ? 27 : 0, 107};
    }
    return {firstPage ? 10 : 0, 119};
}

}  // namespace

void TargetWindow::DoEZCheckCurrentPage() {
    if (!App().fSettings.fAllowEZChecking || !fChart.IsEZTarget() || !fEZChecking) return;
    Target& t = cvx::fw::Deref(PageModel());
    TargetCheckerEngine& engine = EngineSource()();
    const CheckRange range = CheckRangeOf(fChart);
    for (Integer i = range.first; i <= range.last; ++i) {
        const PackedColor m = t.DoGetMeasuredPatchColor(i);
        if (m == kPureWhite || m == kUnmeasuredWhite) {
            t.DoHighlightPatch(i, false);
            continue;
        }
        const PackedColor p = t.DoGetPurePatchColor(i);
        // Without a checker or an RGB set-up the engine writes nothing: the
        // patch then gets no verdict and keeps its outline.
        std::int64_t r2 = -1, g2 = -1, b2 = -1;
        if (engine.InterpolatedEZRGB(RedOf(p), GreenOf(p), BlueOf(p), r2, g2, b2) == 0) continue;
        if (r2 < 0 || g2 < 0 || b2 < 0) continue;
        float L1 = 0, a1 = 0, b1 = 0, L2 = 0, a2 = 0, bb2 = 0;
        if (engine.RGB2Lab(RedOf(m), GreenOf(m), BlueOf(m), L1, a1, b1) == 0) continue;
        if (engine.RGB2Lab(r2, g2, b2, L2, a2, bb2) == 0) continue;
        const float dL = L1 - L2, da = a1 - a2, db = b1 - bb2;
        const float sum = dL * dL + da * da + db * db;
        const auto deltaE = static_cast<float>(std::sqrt(static_cast<double>(sum)));
        t.DoHighlightPatch(i, deltaE > kFlagDistance);
    }
    DoUpdateTarget();
}

bool TargetWindow::DoEZTestCurrentPage(Integer& firstFlagged) {
    if (!App().fSettings.fAllowEZChecking || !fEZChecking) return true;
    firstFlagged = -1;
    Target& t = cvx::fw::Deref(PageModel());
    const CheckRange range = CheckRangeOf(fChart);
    for (Integer i = range.first; i <= range.last; ++i) {
        if (t.DoGetHighlightState(i)) {
            firstFlagged = i;
            return false;
        }
    }
    return true;
}

}  // namespace cvx::target
