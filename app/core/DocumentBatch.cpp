#include "DocumentBatch.h"

#include "AppHooks.h"
#include "FileTypes.h"
#include "TextCatalogue.h"

namespace cvx::core {

namespace {

// Reasons for not opening a handed-over path; the catalogue has no texts for
// these, so they are fixed English.
constexpr const char* kNoSuchFile = "{appname} can't open \"#1\": there is no such file.";
constexpr const char* kIsAFolder = "{appname} can't open \"#1\": it is a folder, not a measurement file.";
constexpr const char* kNotAMeasurementFile =
    "{appname} can't open \"#1\": only measurement files (#2) can be opened.";

}  // namespace

std::string DocumentBatch::RefusalOf(const std::filesystem::path& item, const std::string& appName) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(item, error);
    const char* reason = nullptr;
    if (!std::filesystem::exists(status)) {
        reason = kNoSuchFile;
    } else if (std::filesystem::is_directory(status)) {
        reason = kIsAFolder;
    } else if (const cvx::fw::FileType* type = FileTypes::TextXML();
               type != nullptr && !cvx::fw::FilterMatches(type->Name, item.filename().string())) {
        reason = kNotAMeasurementFile;
    }
    if (reason == nullptr) return {};
    std::string extensions;
    if (const cvx::fw::FileType* type = FileTypes::TextXML()) {
        for (const std::string& extension : type->ExtensionList()) {
            extensions += (extensions.empty() ? "\"" : ", \"") + extension + "\"";
        }
    }
    std::string message = ReplaceAll(reason, NVK_21_Strings::kAppNameSub(), appName);
    message = ReplaceAll(std::move(message), "#2", extensions);
    return ReplaceAll(std::move(message), "#1", item.string());
}

DocumentBatch::DocumentBatch(Actions actions) : actions_(std::move(actions)) {
    timer_.OnCollected = [this] { Collected(); };
}

void DocumentBatch::Event_OpenDocument(const std::filesystem::path& item) {
    if (!ready_) {
        waiting_.push_back(item);
        return;
    }
    Accept(item);
}

void DocumentBatch::SetReady() {
    ready_ = true;
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (const auto& item : waiting) Accept(item);
}

void DocumentBatch::ResetOpenDocuments() {
    documents_.assign(3, {});
    count_ = 0;
}

void DocumentBatch::Accept(const std::filesystem::path& item) {
    if (!timer_.IsRunning()) {
        count_ = 1;
        documents_[0] = item;
        timer_.Start();
    } else if (count_ == 1) {
        count_ = 2;
        documents_[1] = item;
    } else {
        // The batch is dropped before the alert: its modal loop runs timers,
        // and the collection must not end in there with the refused files.
        timer_.Stop();
        ResetOpenDocuments();
        std::string message = ReplaceAll(Q7R_VQ_Strings::kVQErrTooManyFilesToOpen(),
                                         NVK_21_Strings::kAppNameSub(), actions_.appName);
        if (actions_.alert) actions_.alert(message);
    }
}

void DocumentBatch::Collected() {
    // A path that is no measurement file is refused with the reason, and
    // nothing of its batch is opened or merged.
    std::string refusals;
    for (int64_t i = 0; i < count_; ++i) {
        const std::string reason = RefusalOf(documents_[static_cast<size_t>(i)], actions_.appName);
        if (reason.empty()) continue;
        if (!refusals.empty()) refusals += "\n";
        refusals += reason;
    }
    if (!refusals.empty()) {
        ResetOpenDocuments();
        if (actions_.alert) actions_.alert(refusals);
        return;
    }
    if (count_ == 1) {
        if (actions_.open) actions_.open(documents_[0]);
    } else if (count_ == 2) {
        if (actions_.merge) actions_.merge(documents_[0], documents_[1]);
    }
}

}  // namespace cvx::core
