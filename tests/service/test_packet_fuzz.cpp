// Bad input: mutated packets of both forms and mutated filter expressions. Deterministic (fixed
// seed) and bounded (mutant count and wall time), so it runs in the normal suite and under the
// sanitizers. Every mutant must be either refused with EDataPacketError / EFilterError or read
// into a table that each of our writers either refuses cleanly or reproduces exactly.
#include <QElapsedTimer>
#include <QTest>
#include <random>

#include "packet_fixtures.h"
#include "service/datapacket.h"
#include "service/datapacket_values.h"
#include "service/filter_expression.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

constexpr int kMutantsPerSeed = 25000;
constexpr qint64 kTimeBudgetMs = 40'000;

// The all-types table without its large values: small seeds mutate faster.
TDataTable SmallAllTypes(bool binaryForm) {
  const TDataTable full = AllTypesTable(binaryForm);
  TDataTable small;
  for (const TFieldDef& f : full.Fields()) small.AddField(f);
  for (qsizetype r : {0, 2, 3}) {
    QVariantList values;
    for (int f = 0; f < full.FieldCount(); ++f) values << CellValue(full, r, f);
    small.AppendRow(values, r == 0 ? 4 : 0);
  }
  return small;
}

class TMutator {
 public:
  explicit TMutator(std::uint32_t seed) : rng_(seed) {}

  int Below(int n) { return n <= 0 ? 0 : int(rng_() % std::uint32_t(n)); }

  QByteArray Mutate(QByteArray b, const QList<QByteArray>& dictionary) {
    const int ops = 1 + Below(3);
    for (int i = 0; i < ops; ++i) {
      const int at = Below(int(b.size()) + 1);
      switch (Below(7)) {
        case 0:
          if (!b.isEmpty()) b[at % b.size()] = char(b[at % b.size()] ^ (1 << Below(8)));
          break;
        case 1: {
          static const char kBytes[] = {0,   '\xFF', '\x7F', '\x80', '<', '>', '"', '&',
                                        ';', '#',    '/',    '=',    ' ', '0', '9', '\x01'};
          if (!b.isEmpty()) b[at % b.size()] = kBytes[Below(sizeof kBytes)];
          break;
        }
        case 2:
          b.remove(at, 1 + Below(16));
          break;
        case 3: {
          const int from = Below(int(b.size()));
          b.insert(at, b.mid(from, 1 + Below(24)));
          break;
        }
        case 4:
          b.truncate(at);
          break;
        case 5:
          b.insert(at, dictionary[Below(int(dictionary.size()))]);
          break;
        case 6: {
          const std::uint32_t v = rng_();
          if (b.size() >= 4)
            b.replace(std::min(at, int(b.size()) - 4), 4, reinterpret_cast<const char*>(&v), 4);
          break;
        }
      }
    }
    return b;
  }

 private:
  std::mt19937 rng_;
};

// The table as the binary form carries it: SQLdateTime fields become dateTime fields.
TDataTable AsBinaryFormHasIt(const TDataTable& t) {
  TDataTable out;
  for (TFieldDef f : t.Fields()) {
    if (f.Type == TFieldType::SqlDateTime) f.Type = TFieldType::DateTime;
    out.AddField(f);
  }
  for (qsizetype r = 0; r < t.RowCount(); ++r) {
    for (int f = 0; f < t.FieldCount(); ++f) {
      const TDataColumn& from = t.Column(f);
      TDataColumn& to = out.Column(f);
      if (from.IsNull(r))
        to.AppendNull();
      else if (from.Storage() == TStorage::Text)
        to.AppendText(from.Text(r));
      else if (from.Storage() == TStorage::Bytes)
        to.AppendBytes(from.Bytes(r));
      else
        to.AppendInt(from.Int(r));  // floats too: the same bits
    }
    out.FinishRow(t.RowState(r));
  }
  return out;
}

// A table that was read must survive every writer: each form either refuses it with
// EDataPacketError (a field name that is no XML name, a character XML cannot carry, a text too
// long for the binary form, ...) or writes a packet that reads back as the same table. Counts the
// round trips per form in `written`.
void CheckAccepted(const TDataTable& t, const QByteArray& mutant, int (&written)[3]) {
  for (qsizetype r = 0; r < t.RowCount(); ++r) {
    for (int f = 0; f < t.FieldCount(); ++f) {
      CellText(t, r, f);
      CellValue(t, r, f);
    }
  }
  static const char* const kForms[] = {"binary", "XML (Windows-1252)", "XML (UTF-8)"};
  for (int form = 0; form < 3; ++form) {
    QByteArray out;
    try {
      out = form == 0 ? WriteBinaryDataPacket(t)
                      : WriteXmlDataPacket(t, form == 1 ? TXmlEncoding::Windows1252 : TXmlEncoding::Utf8);
    } catch (const EDataPacketError&) {
      continue;
    }
    const auto fail = [&](const QString& what) {
      QFAIL(qPrintable(QStringLiteral("%1 form: %2; the mutant %3")
                           .arg(QLatin1String(kForms[form]), what, QString::fromLatin1(mutant.toBase64()))));
    };
    TDataTable back;
    try {
      back = ReadDataPacket(out);
    } catch (const EDataPacketError& e) {
      return fail(
          QStringLiteral("the written packet cannot be read back (%1)").arg(QString::fromUtf8(e.what())));
    }
    const TDataTable expected = form == 0 ? AsBinaryFormHasIt(t) : t;
    const QString diff = FirstDifference(back, expected);
    if (!diff.isEmpty() || !(back == expected))
      return fail(QStringLiteral("the round trip changed the table (%1)").arg(diff));
    ++written[form];
  }
}

}  // namespace

class TestPacketFuzz : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void mutatedPackets() {
    const QList<QByteArray> seeds = {
        kNotesExample,
        WriteXmlDataPacket(SmallAllTypes(false), TXmlEncoding::Windows1252),
        WriteXmlDataPacket(SmallAllTypes(false), TXmlEncoding::Utf8),
        WriteBinaryDataPacket(SmallAllTypes(true)),
        NulTextPacket(),
    };
    const QList<QByteArray> dictionary = {"<ROW ",
                                          "/>",
                                          "&#",
                                          "&#55357;",
                                          "&#56832;",
                                          "&#1;",
                                          "&#xFFFF;",
                                          " RowState=\"2\"",
                                          " RowState=\"4\"",
                                          "<FIELD attrname=\"Z\" fieldtype=\"i4\"/>",
                                          "<FIELD attrname=\"Z\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>",
                                          "\xEF\xBB\xBF",
                                          " encoding=\"UTF-8\"",
                                          "\xC3\xA4",
                                          "\xFF\xFF\xFF\xFF",
                                          QByteArray("\x00\x00\x00\x80", 4),
                                          "<!--x-->",
                                          "<?pi?>",
                                          "</ROW>",
                                          "<ROW>",
                                          "fieldtype=\"nested\"",
                                          " WIDTH=\"2147483646\"",
                                          " DECIMALS=\"18\"",
                                          "99999999999999999999",
                                          "-",
                                          "T",
                                          "&amp;",
                                          "'",
                                          "\r\n"};
    TMutator mutator(20240501);
    QElapsedTimer clock;
    clock.start();
    int tried = 0, accepted = 0;
    int written[3] = {};
    // Each seed gets its share of the time, so a slow machine (a sanitizer build under load) still
    // tries every seed and the mix of tables stays the same.
    const qint64 perSeedMs = kTimeBudgetMs / seeds.size();
    for (const QByteArray& seed : seeds) {
      ReadDataPacket(seed);  // the seeds themselves are good
      QElapsedTimer seedClock;
      seedClock.start();
      for (int i = 0; i < kMutantsPerSeed && seedClock.elapsed() < perSeedMs; ++i) {
        const QByteArray mutant = mutator.Mutate(seed, dictionary);
        ++tried;
        TDataTable t;
        try {
          t = ReadDataPacket(mutant);
        } catch (const EDataPacketError&) {
          continue;
        } catch (const std::exception& e) {
          QFAIL(qPrintable(QStringLiteral("%1 escaped for the mutant %2")
                               .arg(QString::fromUtf8(e.what()), QString::fromLatin1(mutant.toBase64()))));
        }
        ++accepted;
        CheckAccepted(t, mutant, written);
        if (QTest::currentTestFailed()) return;
      }
    }
    qInfo("%d mutants, %d read, %lld ms; written again: %d binary, %d XML (Windows-1252), %d XML (UTF-8)",
          tried, accepted, clock.elapsed(), written[0], written[1], written[2]);
    QVERIFY2(accepted > tried / 25, "too few mutants were readable to reach the value readers");
    // Refusing is a way out for what a form cannot carry, not for most tables.
    for (const int n : written) QVERIFY2(n > accepted / 2, "a writer refused most of the tables");
  }

  void mutatedFilters() {
    TDataTable t;
    t.AddField(Def("ID", TFieldType::Int32));
    t.AddField(Def("PRIORITY", TFieldType::Float));
    t.AddField(Def("CUSTOMER", TFieldType::String, 50));
    t.AddField(Def("X", TFieldType::DateTime));
    t.AddField(Def("PIC", TFieldType::Blob));
    t.AppendRow(
        {1, 2.0, QStringLiteral("Acme Oy"), QDateTime(QDate(2024, 5, 1), QTime(1, 0)), QByteArray("x")});
    t.AppendRow({QVariant(), QVariant(), QStringLiteral("2024-05-02"), QVariant(), QVariant()});
    const QList<QByteArray> seeds = {
        "((PRIORITY=1 OR PRIORITY=2)  OR (PRIORITY=3)  OR (PRIORITY > 3)) AND (CUSTOMER LIKE '%oy%')",
        "X >=2024-05-01", "CUSTOMER LIKE '%O''Brien%'", "ID <> -1.5e3 AND PIC = 1", "CUSTOMER >= 2024-01-01"};
    const QList<QByteArray> dictionary = {"(",      ")",      "'",        "''", "%", " AND ",      " OR ",
                                          " LIKE ", "=",      "<>",       ">=", "-", "2024-02-30", "1e999",
                                          "ID",     "NOSUCH", "\xC3\xA4", ".",  "  "};
    TMutator mutator(7);
    int parsed = 0;
    for (int i = 0; i < 20000; ++i) {
      const QByteArray text = mutator.Mutate(seeds[mutator.Below(int(seeds.size()))], dictionary);
      try {
        TFilterExpression e(QString::fromUtf8(text));
        e.Bind(t, i % 2 == 0);
        for (qsizetype r = 0; r < t.RowCount(); ++r) e.Matches(t, r);
        ++parsed;
      } catch (const EFilterError&) {
      }
    }
    QVERIFY(parsed > 0);
  }
};

QTEST_GUILESS_MAIN(TestPacketFuzz)
#include "test_packet_fuzz.moc"
