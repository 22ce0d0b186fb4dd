#pragma once

// Whether the process has a shared library mapped: for tests of what is opened only when needed.
// Needs only QtCore.
#include <QByteArray>
#include <QFile>

namespace tallimo::test {

// True when a library whose file name starts `name` ("libcurl.so") is mapped into this process.
inline bool LibraryLoaded(const char* name) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QByteArray("/") + name);
}

}  // namespace tallimo::test
