/*
 * Finds the wizard by casting the application's profiling main dialog; null otherwise.
 */
#include "ToolsWizard.h"

#include "Corvex3PrintApp.h"

namespace cvx::tools {

ToolsWizard* FindToolsWizard() { return dynamic_cast<ToolsWizard*>(App().fProfilingMainDialog.get()); }

}  // namespace cvx::tools
