#pragma once
// The vector model of one printed chart page: patches, texts, pictures and
// row markers placed in page units and held in one group that is scaled and
// placed anew at every drawing. One page belongs to one chart window.

#include <QString>
#include <memory>
#include <vector>

#include "ChartShapes.h"
#include "TargetServices.h"
#include "TargetTypes.h"

class QImage;
class QPainter;

namespace cvx::target {

class TargetOwner;
class TargetElement;
class TargetPatch;
class TargetString;
class TargetPixmap;
class TargetRowIndicator;

class Target {
public:
    static constexpr Integer kMaxPatches = 900;
    static constexpr Integer kMaxStrings = 512;
    static constexpr Integer kMaxPixmaps = 16;
    static constexpr Integer kMaxRowIndicators = 30;
    static constexpr int kModuleNumber = 3;

    // width, height: the chart in page units; inches of the printable page and
    // of the chart on it; device units per page unit; the first full-size
    // scale kept by the window (-1 when not known); the owning window.
    Target(Integer width, Integer height, double pageWidthInches, double pageHeightInches,
           double targetWidthInches, double targetHeightInches, double dpiScaler,
           double initialGroupScale, TargetOwner* owner, TargetServices services);
    ~Target();
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    // Anchor 1: (x, y) is the top-left corner, else the centre. full 0 makes
    // a simple square. Each returns false and changes nothing when the
    // position is outside +-10000 or the element's array is full.
    bool AddPatch(Integer x, Integer y, double rotation, Integer width, Integer height, Integer anchor,
                  Integer full, PackedColor pureColor, PackedColor measuredColor, bool blackFrame);
    // style 0 plain, 1 bold, 2 italic, 3 both. The painter measures the text
    // and keeps the font name and size afterwards.
    bool AddString(Integer x, Integer y, double rotation, const QString& text, Integer size,
                   const QString& fontName, Integer style, Integer anchor, PackedColor color,
                   QPainter& graphics);
    bool AddPixmap(const QImage& picture, Integer x, Integer y, double rotation, Integer width,
                   Integer height, Integer anchor);
    bool AddRowIndicator(Integer x, Integer y, double rotation, Integer width, Integer height,
                         Integer anchor, PackedColor color);
    static bool BoundsTest(Integer x, Integer y);

    // Draws the page into the painter's device, scaled so that the chart's
    // width in inches matches the page's, placed by the owner's print quadrant.
    void DrawWithin(QPainter& graphics, bool intoPicture);

    void DoUpdatePatches(Integer mode);
    void DoUpdatePatch(Integer index, PackedColor measuredColor);
    void DoSelectPatch(Integer index);
    PackedColor DoGetPurePatchColor(Integer index);
    void DoSelectCurrentPatch(bool show);
    void Release();
    void DoSelectRow(Integer index);
    void DoHighlightPatch(Integer index, bool on);
    PackedColor DoGetMeasuredPatchColor(Integer index);
    bool DoGetHighlightState(Integer index);

    TargetOwner* Owner() const { return fOwner; }
    const TargetServices& Services() const { return fServices; }

    // Grid of the patches, written by the page builder.
    Integer fRows = 0;
    Integer fColumns = 0;
    Integer fPatchesLeft = 9999;
    Integer fPatchesTop = 9999;
    Integer fPatchesRight = -9999;
    Integer fPatchesBottom = -9999;

    double DPIScaler() const { return fDPIScaler; }
    double MasterWidth() const { return fMasterWidth; }
    double MasterHeight() const { return fMasterHeight; }
    const Group2D& Group() const { return *fGroup2D; }
    Integer PatchCount() const { return fIndexPatch; }
    Integer StringCount() const { return fIndexString; }
    Integer PixmapCount() const { return fIndexPixmap; }
    Integer RowIndicatorCount() const { return fIndexRowIndicator; }
    // The element at an index, null for an index that names none.
    TargetPatch* Patch(Integer index) const;
    TargetString* String(Integer index) const;
    TargetPixmap* Pixmap(Integer index) const;
    TargetRowIndicator* RowIndicator(Integer index) const;
    Integer SelectedPatch() const { return fSelectedPatch; }
    Integer SelectedRow() const { return fSelectedRow; }
    double GroupScaleFactor() const { return fGroupScaleFactor; }
    double InitialGroupScaleFactor() const { return fInitialGroupScaleFactor; }
    double GroupScaleAdjust() const { return fGroupScaleAdjust; }
    double GroupOffsetX() const { return fGroupOffsetX; }
    double GroupOffsetY() const { return fGroupOffsetY; }

private:
    void AppendElement(TargetElement& element);
    // Runs an operation body; a failure is reported with the operation's
    // location and gives false.
    template <typename F>
    bool Guarded(int location, F&& body);

    TargetOwner* fOwner = nullptr;
    TargetServices fServices;
    double fDPIScaler = 1;
    double fMasterWidth = 0;
    double fMasterHeight = 0;
    double fPageWidthInches = 0;
    double fPageHeightInches = 0;
    double fTargetWidthInches = 0;
    double fTargetHeightInches = 0;
    std::shared_ptr<Group2D> fGroup2D;
    std::vector<std::unique_ptr<TargetPatch>> fTargetPatch;
    Integer fIndexPatch = 0;
    std::vector<std::unique_ptr<TargetString>> fTargetString;
    Integer fIndexString = 0;
    std::vector<std::unique_ptr<TargetPixmap>> fTargetPixmap;
    Integer fIndexPixmap = 0;
    std::vector<std::unique_ptr<TargetRowIndicator>> fTargetRowIndicator;
    Integer fIndexRowIndicator = 0;
    Integer fSelectedPatch = -1;
    Integer fSelectedRow = -1;
    double fGroupScaleFactor = 1;
    double fInitialGroupScaleFactor = -1;
    double fGroupScaleAdjust = 0;
    double fGroupOffsetX = 0;
    double fGroupOffsetY = 0;
};

}  // namespace cvx::target
