// Headers that most of a target's files include, compiled once per target:
// the standard library, Qt where the target uses Qt Widgets, GoogleTest in
// test programs. Parsing them dominated the build's time.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#if __has_include(<QWidget>)
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QWidget>
#endif

#ifdef CVX_PRECOMPILE_GTEST
#include <gtest/gtest.h>
#endif
