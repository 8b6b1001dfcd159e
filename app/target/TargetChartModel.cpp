/*
 * Keeps a chart window's kind, page, title and page-two offset, together with its colour lists,
 * black-frame lists, cell generators and the page model it owns. The constructor sets the kind,
 * derives the title and offset through DoSetTemplateParms, builds the lists and turns to page 1.
 * NewPageModel and DeleteTarget replace or drop the page model, releasing the old one first.
 */
#include "TargetChartModel.h"

#include "ChartKinds.h"
#include "TextCatalogue.h"

namespace cvx::target {
namespace {

// Puts the page number in place of every '#' and resumes the search just past the inserted digits,
// so "Page # of 4" with page 12 becomes "Page 12 of 4".
std::string ReplacePageNumber(std::string text, Integer page) {
    const std::string number = std::to_string(page);
    for (std::size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + number.size()))
        text.replace(at, 1, number);
    return text;
}

}  // namespace

TargetChartModel::TargetChartModel(Integer templateNumber, const TargetPageGeometry& geometry, Integer quadrant,
                                   const TargetJobLink* job, TargetServices services)
    : fQuadrant(quadrant),
      fGeometry(geometry),
      fJob(job),
      fServices(std::move(services)),
      fColorLists(job, &fServices),
      fBlackFrames(&fServices),
      fCells(*this) {
    // The kind must be set before DoSetTemplateParms, which chooses the offset and the title from
    // it.
    fTemplate = templateNumber;
    DoSetTemplateParms();
    fColorLists.BuildAll();
    fBlackFrames.BuildAll();
    fPage = 1;
}

TargetChartModel::~TargetChartModel() { DeleteTarget(); }

void TargetChartModel::DoSetTemplateParms() {
    try {
        // The offset is reset first, so a kind without an entry ends at 0 rather than keeping an
        // earlier kind's value.
        fPage2Offset = 0;
        switch (fTemplate) {
            case 5:
            case 10: fPage2Offset = 120; break;
            case 11:
            case 12: fPage2Offset = 108; break;
            case 8: fPage2Offset = 225; break;
            case 3:
            case 9: fPage2Offset = 243; break;
            default: break;
        }
        // Kinds and pages without a title of their own keep the one they had.
        switch (fTemplate) {
            case 2:
                // A missing job throws here; the catch below reports it with location 19 after the
                // offset has already been set, and the title stays as it was.
                if (fJob == nullptr) throw TargetNilObjectError("profiling job");
                // With the job's 75 extra colours the kind takes the 225-patch title; otherwise it
                // takes kVQInvalidTarget.
                fName = fJob->Use75Extra() ? NVK_21_Strings::kTarget225Patches() : Q7R_VQ_Strings::kVQInvalidTarget();
                break;
            case 3:
                if (fPage == 1) fName = NVK_21_Strings::kTarget729Page1();
                if (fPage == 2) fName = NVK_21_Strings::kTarget729Page2();
                if (fPage == 3) fName = NVK_21_Strings::kTarget729Page3();
                break;
            case 4: fName = NVK_21_Strings::kTarget729(); break;
            case 5:
                if (fPage == 1) fName = Q7R_VQ3_Strings::kVQ3TemplateEZColorsPlusGraysPage1();
                if (fPage == 2) fName = Q7R_VQ3_Strings::kVQ3TemplateEZColorsPlusGraysPage2();
                if (fPage == 3) fName = Q7R_VQ3_Strings::kVQ3TemplateEZColorsPlusGraysPage3();
                if (fPage == 4) fName = Q7R_VQ3_Strings::kVQ3TemplateEZColorsPlusGraysPage4();
                break;
            case 8:
                if (fPage == 1) fName = Q7R_31_Strings::kTemplateHPage1();
                if (fPage == 2) fName = Q7R_31_Strings::kTemplateHPage2();
                break;
            case 9:
                if (fPage == 1) fName = Q7R_VQ_Strings::kVQTemplateJPage1();
                if (fPage == 2) fName = Q7R_VQ_Strings::kVQTemplateJPage2();
                if (fPage == 3) fName = Q7R_VQ_Strings::kVQTemplateJPage3();
                if (fPage == 4) fName = Q7R_VQ_Strings::kVQTemplateJPage4();
                break;
            case 10:
                if (fPage == 1) fName = Q7R_VQ1_Strings::kVQ1TemplateEZPage1();
                if (fPage == 2) fName = Q7R_VQ1_Strings::kVQ1TemplateEZPage2();
                break;
            case 11: fName = ReplacePageNumber(Q7R_VQ5_Strings::kVQ5Template729EZPageN(), fPage); break;
            case 12:
                fName = ReplacePageNumber(Q7R_VQ5_Strings::kVQ5Template729EZColorsPlusGraysPageN(), fPage);
                break;
            case 13: fName = NVK_21_Strings::kTargetMediaSettingCheck(); break;
            case 14: fName = NVK_21_Strings::kTargetPrintQualityCheck(); break;
            case 15: fName = NVK_21_Strings::kTargetProfilePreview(); break;
            default: break;
        }
    } catch (...) {
        fServices.Report(std::current_exception(), kModuleNumber, 19);
    }
}

Integer TargetChartModel::GetCols() const { return fTarget ? fTarget->fColumns : 0; }

Integer TargetChartModel::GetRows() const { return fTarget ? fTarget->fRows : 0; }

Integer TargetChartModel::GetPatchWidth() const {
    if (!fTarget || fTarget->fColumns <= 0) return 0;
    const Target& t = *fTarget;
    const Integer left = Trunc(t.GroupOffsetX() + t.GroupScaleAdjust() * static_cast<double>(t.fPatchesLeft));
    const Integer right = Trunc(t.GroupOffsetX() + t.GroupScaleAdjust() * static_cast<double>(t.fPatchesRight));
    // These are the same edges the drawing uses: offset 0, scale 1 and patches from 100 to 500
    // over 4 columns give 100.
    return Trunc(static_cast<double>(right - left) / static_cast<double>(t.fColumns));
}

void TargetChartModel::PatchToRGB(Integer list, Integer index, Integer& R, Integer& G, Integer& B) const {
    // Code 9 reads the linear list on kinds 4, 13, 11 and 12, and the block list on every other
    // kind.
    fColorLists.PatchToRGB(list, index, IsLargeTarget() || Is729EZTarget(), R, G, B);
}

Target& TargetChartModel::NewPageModel() {
    // The old page model is released before its replacement exists. The new one gets this model as
    // owner, the services, and the kept initial scale, which is -1 unless changed.
    DeleteTarget();
    fTarget = std::make_unique<Target>(fGeometry.targetWidth, fGeometry.targetHeight, fGeometry.pageWidthInches,
                                       fGeometry.pageHeightInches, fGeometry.targetWidthInches,
                                       fGeometry.targetHeightInches, fGeometry.dpiScaler,
                                       fMyInitialGroupScalingFactor, this, fServices);
    return *fTarget;
}

void TargetChartModel::DeleteTarget() {
    // Release runs while the object still exists, then the pointer drops it. With no page model
    // both steps do nothing.
    if (fTarget) fTarget->Release();
    fTarget.reset();
}

// The name is qualified so the namespace function is called; left unqualified, lookup would find
// this member first, and the arguments would not fit it.
Integer TargetChartModel::PageFirstPatch() const { return cvx::target::PageFirstPatch(fTemplate, fPage); }

}  // namespace cvx::target
