#pragma once
#include <QImage>

namespace cvx::resgen {

// The media setting check picture printed by the wizard's media check page:
// shadow and highlight steps, a neutral ramp, saturated ramps and fine lines,
// where a wrong driver media setting shows first (blocked shadows, bleeding
// ink, banding, colour casts in the grays).
QImage DrawMediaSettingCheckPicture();

}  // namespace cvx::resgen
