// The entries of pages 3 to 12 as far as the page machine relies on them:
// the Back and Next buttons, the toggle button and the road flags. What each
// page shows and does comes with the page.
#include <QTimer>

#include "Corvex3PrintApp.h"
#include "ProfilingMainDialog.h"
#include "Profiler.h"
#include "TextCatalogue.h"

namespace cvx::wizard {


}  // namespace cvx::wizard
