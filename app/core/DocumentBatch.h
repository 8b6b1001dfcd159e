#pragma once
// The documents handed to the application (files named at launch, files a
// second launch forwards): collected for 250 ms, then one is opened and two
// are merged; a third in the same batch refuses them all, and so does a
// path that is no measurement file, with the reason. Documents that arrive
// before start-up has finished wait until it has.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "OpenDocumentTimer.h"

namespace cvx::core {

class DocumentBatch {
public:
    struct Actions {
        std::function<void(const std::filesystem::path&)> open;  // DoOpenXMLFile
        std::function<void(const std::filesystem::path&, const std::filesystem::path&)> merge;  // DoMergeXMLFiles
        std::function<void(const std::string&)> alert;  // DoAlert(message, False, False)
        std::string appName;
    };

    explicit DocumentBatch(Actions actions);

    // Event_OpenDocument: one document handed over.
    void Event_OpenDocument(const std::filesystem::path& item);
    // Empties the batch.
    void ResetOpenDocuments();
    // Start-up has finished: documents that waited are handed over now.
    void SetReady();
    bool Ready() const { return ready_; }

    // Why `item` cannot be opened as a measurement file (no such file, a
    // folder, another file type); empty when it can be tried.
    static std::string RefusalOf(const std::filesystem::path& item, const std::string& appName);

    const std::vector<std::filesystem::path>& fOpenDocuments() const { return documents_; }
    int64_t fOpenDocumentsCount() const { return count_; }
    OpenDocumentTimer& Timer() { return timer_; }

private:
    void Accept(const std::filesystem::path& item);
    void Collected();

    Actions actions_;
    std::vector<std::filesystem::path> documents_ = std::vector<std::filesystem::path>(3);
    int64_t count_ = 0;
    bool ready_ = false;
    std::vector<std::filesystem::path> waiting_;
    OpenDocumentTimer timer_;
};

}  // namespace cvx::core
