#pragma once
// The chart side of a chart window (TargetWindow) without the window: its
// chart kind and page, the page title and patches per page, the kind tests,
// the grid queries, the patch colour lists, the black-frame lists, the cell
// colour generators and the page model of the page shown. The window shell
// owns one of these; tests and off-screen drawing use it alone.

#include <memory>
#include <string>

#include "Target.h"
#include "TargetBlackFrameLists.h"
#include "TargetCellGenerators.h"
#include "TargetColorLists.h"
#include "TargetJobLink.h"
#include "TargetOwner.h"
#include "TargetServices.h"

namespace cvx::target {

// The page geometry a window is made with.
struct TargetPageGeometry {
    Integer targetWidth = 0;   // target size in page units (target pixels)
    Integer targetHeight = 0;
    double pageWidthInches = 0;
    double pageHeightInches = 0;
    double targetWidthInches = 0;
    double targetHeightInches = 0;
    double dpiScaler = 1;  // device units per page unit
};

class TargetChartModel : public TargetOwner {
public:
    static constexpr int kModuleNumber = 15;

    // Stores the kind (setting the title and patches per page at once) and
    // the geometry, then builds the colour and black-frame lists and turns to
    // page 1. The job (the wizard's profiling job) must outlive the model.
    TargetChartModel(Integer templateNumber, const TargetPageGeometry& geometry, Integer quadrant,
                     const TargetJobLink* job, TargetServices services);
    ~TargetChartModel() override;
    // The generators and the page model refer back to the window.
    TargetChartModel(const TargetChartModel&) = delete;
    TargetChartModel& operator=(const TargetChartModel&) = delete;

    // Page title and patches per page from the kind and the page.
    void DoSetTemplateParms();

    // Kind tests; the composite ones ask their parts in order.
    virtual bool IsExtendedGrays3Target() const { return fTemplate == 7; }
    virtual bool IsColorsAndGraysTarget() const { return fTemplate == 8; }
    virtual bool Is729PatchSmallTarget() const { return fTemplate == 3; }
    virtual bool Is729ColorsSmallTarget() const { return fTemplate == 3; }
    virtual bool Is729ColorsLargeTarget() const { return fTemplate == 4; }
    virtual bool IsLargeTarget() const { return fTemplate == 4 || fTemplate == 13; }
    virtual bool Is729ColorsAndGraysTarget() const { return fTemplate == 9; }
    virtual bool Is225EZColorsTarget() const { return fTemplate == 10; }
    virtual bool Is225EZColorsAndGraysTarget() const { return fTemplate == 5; }
    virtual bool Is225EZTarget() const { return Is225EZColorsTarget() || Is225EZColorsAndGraysTarget(); }
    virtual bool Is729EZColorsTarget() const { return fTemplate == 11; }
    virtual bool Is729EZColorsAndGraysTarget() const { return fTemplate == 12; }
    virtual bool Is729EZTarget() const { return Is729EZColorsTarget() || Is729EZColorsAndGraysTarget(); }
    virtual bool IsEZTarget() const { return Is225EZTarget() || Is729EZTarget(); }
    virtual bool IsMultiPageTarget() const {
        return Is729PatchSmallTarget() || IsColorsAndGraysTarget() || Is729ColorsAndGraysTarget() || IsEZTarget();
    }

    // Grid of the page model; 0 without one.
    Integer GetCols() const;
    Integer GetRows() const;
    // Width in pixels of one grid column as last drawn; 0 without a page
    // model or grid columns.
    Integer GetPatchWidth() const;

    // Entry `index` of the list with code 3, 5 or 9 (9: the linear list on
    // large and 729-patch EZ kinds, else the block list).
    void PatchToRGB(Integer list, Integer index, Integer& R, Integer& G, Integer& B) const;

    // The black-frame flag of a cell of a 729-patch EZ page after the first,
    // on the page shown; `counter` is not used.
    bool Next729LargeBlackGap(Integer counter, Integer row, Integer column) const {
        return fBlackFrames.Next729LargeBlackGap(counter, row, column, fPage);
    }

    // Releases the page shown and makes a new, empty one with the window's
    // geometry and kept initial scale, for the page builder to fill.
    Target& NewPageModel();
    // Releases and drops the page shown.
    void DeleteTarget();
    Target* PageModel() const { return fTarget.get(); }

    // Index of the current page's first patch in the whole chart.
    Integer PageFirstPatch() const;

    const TargetColorLists& ColorLists() const { return fColorLists; }
    const TargetBlackFrameLists& BlackFrameLists() const { return fBlackFrames; }
    const TargetCellGenerators& Cells() const { return fCells; }
    const TargetJobLink* Job() const { return fJob; }
    const TargetServices& Services() const { return fServices; }
    const TargetPageGeometry& Geometry() const { return fGeometry; }

    // TargetOwner
    Integer ChartKind() const override { return fTemplate; }
    bool IsShownFullSize() const override { return fVisible; }
    Integer PrintQuadrant() const override { return fQuadrant; }

    Integer fTemplate = 0;
    Integer fPage = 0;
    std::string fName;
    Integer fPage2Offset = 0;
    Integer fQuadrant = 0;
    bool fVisible = false;
    Integer fShowType = 0;
    double fMyInitialGroupScalingFactor = -1;

private:
    TargetPageGeometry fGeometry;
    const TargetJobLink* fJob;
    TargetServices fServices;
    TargetColorLists fColorLists;
    TargetBlackFrameLists fBlackFrames;
    TargetCellGenerators fCells;
    std::unique_ptr<Target> fTarget;
};

}  // namespace cvx::target
