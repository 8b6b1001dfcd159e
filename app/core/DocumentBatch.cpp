#include "DocumentBatch.h"

#include "AppHooks.h"
#include "TextCatalogue.h"

namespace cvx::core {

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
        std::string message = ReplaceAll(Q7R_VQ_Strings::kVQErrTooManyFilesToOpen(),
                                         NVK_21_Strings::kAppNameSub(), actions_.appName);
        if (actions_.alert) actions_.alert(message);
        timer_.Stop();
        ResetOpenDocuments();
    }
}

void DocumentBatch::Collected() {
    if (count_ == 1) {
        if (actions_.open) actions_.open(documents_[0]);
    } else if (count_ == 2) {
        if (actions_.merge) actions_.merge(documents_[0], documents_[1]);
    }
}

}  // namespace cvx::core
