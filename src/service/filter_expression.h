#pragma once

#include <QString>
#include <QStringView>
#include <stdexcept>
#include <string>
#include <vector>

#include "service/datapacket_table.h"

namespace tallimo {

// A filter expression that cannot be parsed, or names a field the table does not have.
class EFilterError : public std::runtime_error {
 public:
  explicit EFilterError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// A row filter in the table's own language, parsed once into a small tree:
//
//   FIELD op number        op: = <> < > <= >=          PRIORITY=1, PRIORITY > 3, PRIORITY < -1
//   FIELD op yyyy-mm-dd    a date at midnight, also written directly after the operator: X >=2024-05-01
//   FIELD LIKE 'pattern'   '%' at either end stands for any text; the text between is taken
//                          literally (a quote doubled: 'O''Brien')
//   ( ... ), AND, OR       any letter case; AND binds tighter than OR
//
// A NULL value satisfies no comparison. Field names compare ignoring case. Text fields compared
// with a number or a date are read as one (rows whose text is not one fail); dates compared with a
// number use the Windows date serial.
class TFilterExpression {
 public:
  TFilterExpression() = default;  // empty: admits every row
  // Throws EFilterError naming the position for a malformed expression.
  explicit TFilterExpression(const QString& text);

  bool IsEmpty() const { return root_ < 0; }
  const QString& Text() const { return text_; }

  // Resolves the field names against `table` and sets the letter-case rule of LIKE. Throws
  // EFilterError for an unknown field. Must be called before Matches, again after a reload.
  void Bind(const TDataTable& table, bool caseInsensitive);
  bool Matches(const TDataTable& table, qsizetype row) const;
  bool UsesField(int field) const;

  // `text` as a quoted literal of this language: quotes doubled, wrapped in quotes.
  static QString QuoteText(QStringView text);

 private:
  enum class TKind : quint8 { And, Or, Number, Date, Like };
  enum class TOp : quint8 { Eq, Ne, Lt, Gt, Le, Ge };
  // How a comparison reads its field, decided when bound.
  enum class TAccess : quint8 { Integer, IntegerAsFloat, Float, Scaled, Serial, DateMs, TimeMs, Text, Other };

  struct TNode {
    TKind Kind = TKind::And;
    TOp Op = TOp::Eq;
    std::vector<int> Operands;  // And, Or: flat, so a long chain does not nest
    QString Field;
    int Column = -1;
    TAccess Access = TAccess::Other;
    double Scale = 1;  // fixed decimals: 10^Decimals
    double Number = 0;
    qint64 Integer = 0;
    bool Integral = false;
    qint64 Ms = 0;           // Date
    std::u16string Literal;  // Like: the text between the '%'s
    std::u16string Pattern;  // Like: the same, folded when case is ignored
    bool AnyBefore = false, AnyAfter = false;
    bool PatternHasSurrogates = false;
  };

  class TParser;

  bool Eval(int node, const TDataTable& table, qsizetype row) const;
  bool CompareNumber(const TNode& n, const TDataTable& table, qsizetype row) const;
  bool CompareDate(const TNode& n, const TDataTable& table, qsizetype row) const;
  bool Like(const TNode& n, const TDataTable& table, qsizetype row) const;

  QString text_;
  std::vector<TNode> nodes_;
  int root_ = -1;
  bool caseInsensitive_ = false;
  mutable std::u16string scratch_;
};

}  // namespace tallimo
