// Any bytes as a text answer of the service, read by every reader of text answers: the line
// split, the sign-in answer, the directory records and lists, the workstation and backup-log
// readers, the group list, the search answer and the payload decodings. None may crash, overflow or leak.
#include <cstddef>
#include <cstdint>

#include "accounts/customer_details.h"
#include "accounts/directory_lists.h"
#include "accounts/directory_records.h"
#include "accounts/search_hits.h"
#include "accounts/workstation_commands.h"
#include "accounts/workstation_details.h"
#include "app/login.h"
#include "groups/group_commands.h"
#include "groups/group_rules.h"
#include "service/encodings.h"
#include "service/session.h"
#include "service/text_lines.h"
#include "service/transport_error.h"
#include "statistics/backup_log.h"

using namespace tallimo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString text = QString::fromUtf8(bytes);
  const QStringList lines = SplitLines(text);

  TSession session;
  (void)ApplyLoginAnswer(bytes, QStringLiteral("user"), QStringLiteral("HASH"), session);

  (void)IsNothingFound(lines);
  if (IsServiceError(lines)) (void)ServiceErrorText(lines);
  (void)SellerRows(lines);
  (void)CustomerRows(lines);
  (void)WorkstationRows(lines);
  (void)ReadSellerRecord(lines);
  if (const auto customer = ReadCustomerRecord(lines)) {
    try {
      (void)CapacityDisplay(customer->CapacityText, customer->CapacityBytes);
    } catch (const ECapacityFormat&) {  // a capacity that is not a number: the pane shows the error
    }
    if (customer->Note) (void)NoteLines(*customer->Note);
  }
  if (const auto details = WorkstationDetailsOf(lines))
    (void)WorkstationQuotaBar(details->UsedBytes, details->UsedBytes / 3);
  (void)ReadFailedFiles(lines);
  (void)ReadWorkstationGroups(lines);
  (void)BackupLogRows(lines);
  (void)ReadFailedFilesAnswer(lines);
  (void)FileCountOf(text);
  (void)GetProfilelics(text);
  (void)ReadGroupList(SplitLines(Decode64(text)));
  (void)ReadGroupList(lines);
  (void)NewGroupMessage(lines);
  (void)RemoveGroupMessage(lines);
  (void)JoinGroupMessage(text);
  (void)GroupFilterItems(WorkstationRows(lines));

  try {
    if (const auto hits = ReadSearchAnswer(bytes)) {
      for (const TSearchResult& hit : *hits) (void)SearchListRow(hit);
    }
  } catch (const ETransportError&) {  // too many lines: the search logs it
  }

  (void)Decode64(text);
  (void)HexToString(text);
  (void)EntityDecode(text);
  return 0;
}
