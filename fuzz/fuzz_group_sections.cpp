// Any text as each group settings section: the readers never crash, and what they read writes
// back and reads again without failing. The main configuration section is also written in place.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "groups/group_settings_sections.h"
#include "groups/xml_action.h"

using namespace tallimo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  TGroupSettings s;
  QString failure;
  (void)ReadConfSection(text, s, failure);
  (void)ReadDeltaSection(text, s, failure);
  (void)ReadFilterSection(text, s, failure);
  ReadBackupPathsSection(text, s);
  (void)ReadAlertSection(text, s, failure);
  (void)ReadDeleteSection(text, s, failure);
  (void)ReadVersionDeleteSection(text, s, failure);
  (void)ReadTimeFrameSection(text, s, failure);

  const QString conf = WriteConfSection(text, s);
  TXMLAction xml(text);
  QString value;
  (void)xml.GetNodeValue(text.left(64), value);
  (void)xml.SetNodeValue(text.left(64), text.right(16));
  (void)xml.GetXMLStr();

  // What was read is written and read again whole.
  TGroupSettings again;
  if (!ReadDeltaSection(WriteDeltaSection(s), again, failure)) std::abort();
  if (!ReadFilterSection(WriteFilterSection(s), again, failure)) std::abort();
  if (!ReadAlertSection(WriteAlertSection(s), again, failure)) std::abort();
  if (!ReadDeleteSection(WriteDeleteSection(s), again, failure)) std::abort();
  if (!ReadVersionDeleteSection(WriteVersionDeleteSection(s), again, failure)) std::abort();
  if (!ReadTimeFrameSection(WriteTimeFrameSection(s), again, failure)) std::abort();
  (void)conf;
  return 0;
}
