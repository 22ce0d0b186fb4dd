#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QPen>
#include <QRawFont>
#include <QStringView>
#include <QStyledItemDelegate>

class QStyle;

namespace tallimo {

// An item delegate for big lists of plain text: a cell's text is drawn straight from the font's
// glyphs (mapped into stack buffers, elided at the right with "…", aligned as the model or the
// view asks), with no text layout and no allocation per cell. Background, selection and text
// colours are those the styled delegate uses. Whatever the glyph path cannot draw as faithfully
// goes the styled way: right-to-left, complex or combining text, characters the font lacks,
// letter pairs the font joins into a ligature,
// control characters, a cell with an icon, check box, font or colours of its own, wrapped text,
// the focused cell (its frame) and a cell being edited. Editing itself is the styled delegate's.
class TGlyphTextDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Whether the glyph path can draw `text` in `font` (texts too long for its buffers aside).
  bool CanDrawGlyphs(QStringView text, const QFont& font) const;
  // How many cells the glyph path has painted; the others went the styled way.
  qint64 GlyphCellsPainted() const { return glyphCells_; }

 private:
  struct TFontGlyphs {
    QFont Font;
    QRawFont Raw;
    bool Usable = false;
    bool Ligatures = false;  // "fi" and the like become one glyph in the text layout
    quint32 Ellipsis = 0;    // 0: the font has no "…"
    qreal EllipsisAdvance = 0;
    QRawFont::LayoutFlags Flags = QRawFont::SeparateAdvances;
  };

  bool PaintGlyphs(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
  const TFontGlyphs& GlyphsFor(const QFont& font) const;
  int TextMargin(const QStyleOptionViewItem& option) const;

  // The last font's glyphs and the run that draws them: made once, reused for every cell.
  mutable TFontGlyphs glyphs_;
  mutable QGlyphRun run_;
  mutable QPen pens_[2];  // text, selected text: made again only when the colour changes
  mutable const QStyle* marginStyle_ = nullptr;
  mutable int margin_ = 0;
  mutable qint64 glyphCells_ = 0;
};

}  // namespace tallimo
