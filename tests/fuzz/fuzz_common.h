#pragma once
// What the fuzz targets share: an offscreen application for the readers that measure or draw,
// and the input as a memory stream. A reader's own exceptions are the expected answer to bad
// input; anything else (another exception, a crash, a hang, runaway memory) is a finding.
#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/rtl/streams.h"

namespace fuzz {

inline void StartApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv); // lives as long as the process
    (void)app;
}

inline std::string Bytes(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace fuzz
