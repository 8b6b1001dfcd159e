/*
 * Routes every modal run through one place: RunModalWindow for the application's windows and
 * RunSystemDialog for file, page setup and print dialogs. The newest ModalScript, kept in gScript
 * with older ones chained through previous_, takes precedence. Each run pops the front step and
 * calls its answer in place of user events, and records a failure when the front step is missing
 * or of the other kind. With no script, windows run in a nested QEventLoop and system dialogs
 * through exec(), but on the offscreen or minimal platform the program aborts instead of waiting.
 * Both paths call UnwindIfQuitting before and after, so a quit asked for during the run unwinds
 * the caller.
 */
#include "ModalSeam.h"

#include <QEventLoop>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <cstdio>
#include <cstdlib>

#include "Application.h"
#include "FileTypeRegistry.h"
#include "Window.h"

namespace cvx::fw {

namespace {
// Scripts nest: the constructor pushes, the destructor restores the previous one, so they must end
// in reverse order of creation.
ModalScript* gScript = nullptr;

// These platforms have no user to answer, so an unscripted modal run would wait forever.
bool HeadlessPlatform() {
    return QGuiApplication::platformName() == QLatin1String("offscreen") ||
           QGuiApplication::platformName() == QLatin1String("minimal");
}

[[noreturn]] void AbortUnscripted(const std::string& what) {
    std::fprintf(stderr, "CorvexPRINT: modal %s on a headless platform with no script\n", what.c_str());
    std::abort();
}

// Runs a system dialog in its own loop as a loop level of its own: a quit
// asked for meanwhile (a termination signal) ends there and rejects the
// dialog, and the caller unwinds once it returns. True when accepted.
bool ExecSystemDialog(QDialog& dialog) {
    // The guard lets the scope's callback skip a dialog that no longer exists.
    QPointer<QDialog> guard(&dialog);
    ModalLoopScope scope([guard] {
        if (guard) guard->reject();
    });
    EventLoopLevel level;
    return dialog.exec() == QDialog::Accepted;
}

// Used in failure and abort messages, for example "unexpected print dialog".
const char* KindName(SystemDialogRequest::Kind kind) {
    switch (kind) {
        case SystemDialogRequest::Kind::OpenFile: return "open-file dialog";
        case SystemDialogRequest::Kind::SaveFile: return "save-file dialog";
        case SystemDialogRequest::Kind::SelectFolder: return "folder dialog";
        case SystemDialogRequest::Kind::PageSetup: return "page setup dialog";
        case SystemDialogRequest::Kind::Print: return "print dialog";
    }
    // Reached only for a value outside the enum.
    return "system dialog";
}
}  // namespace

ModalScript::ModalScript() : previous_(gScript) { gScript = this; }
ModalScript::~ModalScript() { gScript = previous_; }

// Window and system steps share one queue in call order, so Answer followed by AnswerSystem
// expects a window first and a system dialog second.
ModalScript& ModalScript::Answer(WindowAnswer answer) {
    steps_.push_back(Step{std::move(answer), nullptr});
    return *this;
}

ModalScript& ModalScript::AnswerSystem(SystemAnswer answer) {
    steps_.push_back(Step{nullptr, std::move(answer)});
    return *this;
}

// The failure is recorded, printed and then passed to OnFailure, in that order.
void ModalScript::Fail(const std::string& message) {
    failures_.push_back(message);
    std::fprintf(stderr, "CorvexPRINT: %s\n", message.c_str());
    if (OnFailure) OnFailure(message);
}

// Runs a window modally for real: a nested event loop until it is hidden.
class ModalRunner {
public:
    static void Run(Window& window) {
        // Only a hidden, non-modal window is made application-modal; a window already visible
        // keeps its modality.
        if (window.windowModality() == Qt::NonModal && !window.isVisible()) {
            window.setWindowModality(Qt::ApplicationModal);
        }
        if (!window.isVisible()) window.Show();
        // When Show left the window hidden there is nothing to wait for.
        if (!window.isVisible()) return;
        QEventLoop loop;
        ModalLoopScope scope(loop);
        QPointer<Window> guard(&window);
        // The window holds its loop, so that hiding it can end the run.
        window.modalLoop_ = &loop;
        {
            EventLoopLevel level;
            loop.exec();
        }
        // The window may have been deleted during the loop; only a living window has its pointer
        // cleared.
        if (guard) window.modalLoop_ = nullptr;
    }
    static void HideUnanswered(Window& window) { window.hide(); }
};

void RunModalWindow(Window& window) {
    // Nothing is shown once the run is ending.
    UnwindIfQuitting();
    ModalScript* script = gScript;
    if (script == nullptr) {
        if (HeadlessPlatform()) AbortUnscripted("window \"" + window.Title() + "\"");
        ModalRunner::Run(window);
        // A quit asked for while the loop ran unwinds the caller here.
        UnwindIfQuitting();
        return;
    }
    // Shown before the answer, so the answer acts on a visible window and the check after it can
    // tell whether the answer hid it.
    if (!window.isVisible()) window.Show();
    const std::string name = "\"" + window.Title() + "\"";
    // A system step at the front also counts as unexpected here; it stays queued for the next
    // system dialog.
    if (script->steps_.empty() || !script->steps_.front().window) {
        script->Fail("unexpected modal window " + name);
        // Hiding the window lets the caller go on as if the window had been closed.
        ModalRunner::HideUnanswered(window);
        UnwindIfQuitting();
        return;
    }
    // The step is popped before its answer runs, so a modal run nested inside the answer takes the
    // next step.
    ModalScript::WindowAnswer answer = std::move(script->steps_.front().window);
    script->steps_.pop_front();
    // Counts only answered windows; unexpected ones are not counted.
    ++script->windowsRun_;
    QPointer<Window> guard(&window);
    {
        // The answer stands for the user's events in the modal loop.
        EventLoopLevel level;
        answer(window);
    }
    UnwindIfQuitting();
    // The answer may have deleted the window, hence the guard.
    if (guard && guard->isVisible()) {
        script->Fail("modal window " + name + " still open after its answer");
        ModalRunner::HideUnanswered(window);
    }
}

SystemDialogResult RunSystemDialog(const SystemDialogRequest& request) {
    UnwindIfQuitting();
    ModalScript* script = gScript;
    if (script != nullptr) {
        if (script->steps_.empty() || !script->steps_.front().system) {
            script->Fail(std::string("unexpected ") + KindName(request.kind));
            // A failed match gives the default result: not accepted, empty path.
            return {};
        }
        ModalScript::SystemAnswer answer = std::move(script->steps_.front().system);
        script->steps_.pop_front();
        // Popped first, as for windows, so a nested run inside the answer gets the following step.
        SystemDialogResult result = answer(request);
        UnwindIfQuitting();
        return result;
    }
    if (HeadlessPlatform()) AbortUnscripted(KindName(request.kind));

    SystemDialogResult result;
    QWidget* parent = Window::FrontWindow();
    const QString title = QString::fromStdString(request.title);
    const QString folder = QString::fromStdString(request.initialFolder);
    QString path;
    switch (request.kind) {
        case SystemDialogRequest::Kind::OpenFile:
        case SystemDialogRequest::Kind::SaveFile:
        case SystemDialogRequest::Kind::SelectFolder: {
            // The three file kinds share one QFileDialog and differ only in mode; the filter is
            // converted by QtNameFilter.
            QFileDialog dialog(parent, title, folder, QtNameFilter(request.filter));
            if (request.kind == SystemDialogRequest::Kind::OpenFile) {
                dialog.setFileMode(QFileDialog::ExistingFile);
            } else if (request.kind == SystemDialogRequest::Kind::SaveFile) {
                dialog.setAcceptMode(QFileDialog::AcceptSave);
                dialog.setFileMode(QFileDialog::AnyFile);
                if (!request.defaultName.empty()) dialog.selectFile(QString::fromStdString(request.defaultName));
            } else {
                dialog.setFileMode(QFileDialog::Directory);
                dialog.setOption(QFileDialog::ShowDirsOnly);
            }
            // Only the first selected path is kept; a cancelled dialog leaves path empty.
            if (ExecSystemDialog(dialog) && !dialog.selectedFiles().isEmpty()) path = dialog.selectedFiles().constFirst();
            break;
        }
        case SystemDialogRequest::Kind::PageSetup:
            // Without a printer the dialog is not shown and the result stays not accepted.
            if (request.printer != nullptr) {
                QPageSetupDialog dialog(request.printer, parent);
                result.accepted = ExecSystemDialog(dialog);
            }
            break;
        case SystemDialogRequest::Kind::Print:
            if (request.printer != nullptr) {
                QPrintDialog dialog(request.printer, parent);
                result.accepted = ExecSystemDialog(dialog);
            }
            break;
    }
    // File kinds count as accepted only with a path, so an accepted dialog with no selection reads
    // as cancelled.
    if (!path.isEmpty()) {
        result.accepted = true;
        result.path = path.toStdString();
    }
    UnwindIfQuitting();
    return result;
}

}  // namespace cvx::fw
