// A surveillance list of any length: the fifteen fields of the alert record, in the service's
// order, with plausible values. Deterministic, so every run measures the same bytes.
#pragma once

#include <QDateTime>
#include <QStringList>
#include <random>

#include "service/datapacket.h"

namespace tallimo::bench {

// With rows of zero or less, the table has its fifteen fields and no rows; the AddField order
// below must match the value order in AppendRow.
inline TDataTable SurveillanceTable(int rows) {
  // Size matters only for the string fields; the other fields keep the default 0.
  auto field = [](const char* name, TFieldType type, int size = 0) {
    TFieldDef f;
    f.Name = QString::fromLatin1(name);
    f.Type = type;
    f.Size = size;
    return f;
  };
  TDataTable t;
  t.AddField(field("ID", TFieldType::Int32));
  t.AddField(field("STATUS", TFieldType::Int32));
  t.AddField(field("PRIORITY", TFieldType::Int32));
  t.AddField(field("ERRTYPES", TFieldType::String, 50));
  t.AddField(field("SID", TFieldType::Int32));
  t.AddField(field("CUSTOMER", TFieldType::String, 100));
  t.AddField(field("USERNAME", TFieldType::String, 50));
  t.AddField(field("WORKSTATION", TFieldType::String, 50));
  t.AddField(field("CREATED", TFieldType::DateTime));
  t.AddField(field("SOLVEDLAST", TFieldType::DateTime));
  t.AddField(field("COUNT", TFieldType::Int32));
  t.AddField(field("SETTER", TFieldType::String, 20));
  t.AddField(field("INFO", TFieldType::String, 1000));
  t.AddField(field("BYPASSSTART", TFieldType::DateTime));
  t.AddField(field("BYPASSEND", TFieldType::DateTime));

  // A fixed seed gives the same sequence of draws on every run.
  std::mt19937 rng(4);
  // Picks by taking the draw modulo the list's size, so every list passed in must not be empty.
  auto pick = [&](const QStringList& list) { return list[int(rng() % list.size())]; };
  const QStringList first = {"Kone",       "Rakennus", "Tili",         "Metsä",      "Kuljetus",
                             "Sähkö",      "Lääkäri",  "Hammas",       "Kiinteistö", "Ohjelmisto",
                             "Isännöinti", "Kauppa",   "Konsultointi", "Paino"};
  const QStringList second = {"palvelu", "tekniikka", "asema", "keskus", "työ", "huolto", "talo", "pojat"};
  // The empty place leaves two spaces, which simplified() below folds: "Kone" + "palvelu" + " " +
  // "" + " " + "Oy" gives "Konepalvelu  Oy", stored as "Konepalvelu Oy".
  const QStringList place = {"Helsinki", "Tampere", "Jyväskylä", "Oulu", "Pori",
                             "Kuopio",   "Vaasa",   "Lahti",     ""};
  const QStringList suffix = {"Oy", "Ab", "Ky", "Tmi", "Oyj"};
  const QStringList names = {"matti", "maija", "juha",  "anne",  "pekka",
                             "sari",  "jukka", "tiina", "mikko", "päivi"};
  const QStringList kinds = {"BACKUP_FAILED", "QUOTA_EXCEEDED",  "NO_BACKUP_7D", "FILES_SKIPPED",
                             "VSS_ERROR",     "CLIENT_OUTDATED", "DISK_FULL"};
  const QDateTime base(QDate(2024, 1, 1), QTime(0, 0));
  for (int r = 0; r < rows; ++r) {
    const QString customer = pick(first) + pick(second) + u' ' + pick(place) + u' ' + pick(suffix);
    // Creation times fall within 300 days after base, at whole seconds.
    const QDateTime created = base.addSecs(qint64(rng() % (300u * 86400u)));
    QString info = pick(kinds);
    // k is 0 to 2, so INFO lists one to three kinds, separated by commas and possibly repeated.
    for (unsigned k = rng() % 3; k > 0; --k) info += u',' + pick(kinds);
    // About one row in three is solved, 1 to 48 hours after creation, and one in ten has a bypass
    // from creation to seven days later; otherwise these fields hold a null QVariant.
    const bool solved = rng() % 3 == 0;
    const bool bypass = rng() % 10 == 0;
    // IDs run upward from 100000; STATUS is 1–4, PRIORITY 0–6, SID 1–3, and the workstation is
    // zero-padded to three digits, for example WS-KONE-007.
    t.AppendRow({100000 + r, int(1 + rng() % 4), int(rng() % 7),
                 QString::number(1 + rng() % 9) + u',' + QString::number(rng() % 20), int(1 + rng() % 3),
                 customer.simplified(), pick(names) + u'.' + QString::number(rng() % 500),
                 QStringLiteral("WS-%1-%2").arg(pick(first).toUpper()).arg(rng() % 100, 3, 10, QChar(u'0')),
                 created, solved ? QVariant(created.addSecs(3600 * qint64(1 + rng() % 48))) : QVariant(),
                 int(1 + rng() % 50), rng() % 4 == 0 ? QStringLiteral("admin") : QString(), info,
                 bypass ? QVariant(created) : QVariant(),
                 bypass ? QVariant(created.addDays(7)) : QVariant()});
  }
  return t;
}

}  // namespace tallimo::bench
