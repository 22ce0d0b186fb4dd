#include "platform/glyph_text_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QVarLengthArray>
#include <QWidget>

namespace tallimo {
namespace {

// Characters the glyph path draws from the font's cmap alone, as the text layout would: no
// control or format characters, no marks, nothing right-to-left, and only scripts that need no
// shaping (Latin, Greek, Cyrillic and the shared punctuation, digits and symbols).
bool IsPlainChar(char16_t c) {
  if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0xad) return false;  // controls, soft hyphen
  if (c < 0x300) return true;  // Latin-1 and the Latin extensions: left-to-right, spacing
  if (QChar::isSurrogate(c)) return false;
  switch (QChar::category(char32_t(c))) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return false;
    default:
      break;
  }
  switch (QChar::direction(char32_t(c))) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirWS:
    case QChar::DirON:
      break;
    default:
      return false;
  }
  switch (QChar::script(char32_t(c))) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
      return true;
    default:
      return false;
  }
}

bool IsPlainText(QStringView text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return IsPlainChar(c.unicode()); });
}

// "ff", "fi" and "fl": the text layout joins them into one glyph in a font that has the
// ligatures.
bool HasLigaturePair(QStringView text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == u'f' && (text[i + 1] == u'f' || text[i + 1] == u'i' || text[i + 1] == u'l')) return true;
  }
  return false;
}

// The glyph path draws fonts without decorations or spacing of their own.
bool IsPlainFont(const QFont& font) {
  return !font.underline() && !font.strikeOut() && !font.overline() && font.letterSpacing() == 0 &&
         font.wordSpacing() == 0 && font.capitalization() == QFont::MixedCase;
}

Qt::Alignment AlignmentOf(const QVariant& value, Qt::Alignment fallback) {
  if (!value.isValid()) return fallback;
  if (value.metaType() == QMetaType::fromType<Qt::Alignment>()) return value.value<Qt::Alignment>();
  if (value.metaType() == QMetaType::fromType<Qt::AlignmentFlag>()) return value.value<Qt::AlignmentFlag>();
  return Qt::Alignment(value.toInt());
}

// The most glyphs one cell maps: enough for any text a cell shows whole. A longer text that
// would still fit the cell goes the styled way.
constexpr int kMaxGlyphs = 256;

}  // namespace

const TGlyphTextDelegate::TFontGlyphs& TGlyphTextDelegate::GlyphsFor(const QFont& font) const {
  if (glyphs_.Raw.isValid() && glyphs_.Font == font) return glyphs_;
  TFontGlyphs g;
  g.Font = font;
  g.Raw = QRawFont::fromFont(font);
  g.Usable = g.Raw.isValid() && IsPlainFont(font);
  g.Ligatures = g.Raw.supportsCharacter(QChar(0xfb01));  // "ﬁ"
  g.Flags = font.kerning() ? QRawFont::KernedAdvances : QRawFont::SeparateAdvances;
  if (g.Usable) {
    const QChar ellipsis(0x2026);
    int count = 1;
    if (g.Raw.glyphIndexesForChars(&ellipsis, 1, &g.Ellipsis, &count) && count == 1 && g.Ellipsis != 0) {
      QPointF advance;
      g.Raw.advancesForGlyphIndexes(&g.Ellipsis, &advance, 1, g.Flags);
      g.EllipsisAdvance = advance.x();
    } else {
      g.Ellipsis = 0;
    }
  }
  glyphs_ = std::move(g);
  run_ = QGlyphRun();
  run_.setRawFont(glyphs_.Raw);
  return glyphs_;
}

int TGlyphTextDelegate::TextMargin(const QStyleOptionViewItem& option) const {
  const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
  if (style != marginStyle_) {
    // The styled delegate keeps the same margin either side of a cell's text.
    margin_ = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    marginStyle_ = style;
  }
  return margin_;
}

bool TGlyphTextDelegate::CanDrawGlyphs(QStringView text, const QFont& font) const {
  const TFontGlyphs& g = GlyphsFor(font);
  if (!g.Usable || !IsPlainText(text) || (g.Ligatures && HasLigaturePair(text))) return false;
  if (text.isEmpty()) return true;
  QVarLengthArray<quint32, kMaxGlyphs> glyphs(std::min<qsizetype>(text.size(), kMaxGlyphs));
  int count = int(glyphs.size());
  if (!g.Raw.glyphIndexesForChars(reinterpret_cast<const QChar*>(text.utf16()), count, glyphs.data(), &count))
    return false;
  return std::find(glyphs.begin(), glyphs.begin() + count, 0u) == glyphs.begin() + count;
}

void TGlyphTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  if (!PaintGlyphs(painter, option, index)) QStyledItemDelegate::paint(painter, option, index);
}

bool TGlyphTextDelegate::PaintGlyphs(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  if (option.state & (QStyle::State_HasFocus | QStyle::State_Editing)) return false;
  if (option.features & QStyleOptionViewItem::WrapText) return false;
  if (option.direction != Qt::LeftToRight) return false;
  const QVariant display = index.data(Qt::DisplayRole);
  if (display.isValid() && display.metaType() != QMetaType::fromType<QString>()) return false;
  for (int role :
       {Qt::DecorationRole, Qt::CheckStateRole, Qt::FontRole, Qt::ForegroundRole, Qt::BackgroundRole}) {
    if (index.data(role).isValid()) return false;
  }
  const QString* text = static_cast<const QString*>(display.constData());
  const qsizetype length = display.isValid() ? text->size() : 0;
  const TFontGlyphs& g = GlyphsFor(option.font);
  if (!g.Usable) return false;

  // Map as much of the text as the buffers take; every character of it must be plain and in the
  // font.
  const int mapped = int(std::min<qsizetype>(length, kMaxGlyphs));
  QVarLengthArray<quint32, kMaxGlyphs + 1> glyphs(mapped + 1);
  QVarLengthArray<QPointF, kMaxGlyphs + 1> positions(mapped + 1);
  if (mapped > 0) {
    if (!IsPlainText(*text) || (g.Ligatures && HasLigaturePair(*text))) return false;
    int count = mapped;
    if (!g.Raw.glyphIndexesForChars(text->constData(), mapped, glyphs.data(), &count) || count != mapped)
      return false;
    if (std::find(glyphs.begin(), glyphs.begin() + mapped, 0u) != glyphs.begin() + mapped) return false;
    g.Raw.advancesForGlyphIndexes(glyphs.data(), positions.data(), mapped, g.Flags);
  }

  const int margin = TextMargin(option);
  const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
  qreal width = 0;
  for (int i = 0; i < mapped; ++i) width += positions[i].x();
  int shown = mapped;
  bool elided = false;
  if (width > textRect.width()) {
    if (option.textElideMode != Qt::ElideRight || g.Ellipsis == 0) return false;
    elided = true;
    while (shown > 0 && width + g.EllipsisAdvance > textRect.width()) width -= positions[--shown].x();
    width += g.EllipsisAdvance;
  } else if (mapped < length) {
    return false;  // a long text whose mapped part fits: the rest might too
  }
  // Advances become positions along the baseline.
  qreal x = 0;
  for (int i = 0; i < shown; ++i) {
    const qreal advance = positions[i].x();
    positions[i] = QPointF(x, 0);
    x += advance;
  }
  if (elided) {
    glyphs[shown] = g.Ellipsis;
    positions[shown] = QPointF(x, 0);
    ++shown;
  }

  // The background and colours as the styled delegate has them for a plain text cell.
  const QWidget* widget = option.widget;
  QPalette::ColorGroup group = (widget ? widget->isEnabled() : bool(option.state & QStyle::State_Enabled))
                                   ? QPalette::Normal
                                   : QPalette::Disabled;
  if (group == QPalette::Normal && !(option.state & QStyle::State_Active)) group = QPalette::Inactive;
  const bool selected = option.state & QStyle::State_Selected;
  if (selected) painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
  ++glyphCells_;
  if (shown == 0) return true;

  QPalette::ColorGroup textGroup =
      option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
  if (textGroup == QPalette::Normal && !(option.state & QStyle::State_Active)) textGroup = QPalette::Inactive;
  const QColor& colour =
      option.palette.color(textGroup, selected ? QPalette::HighlightedText : QPalette::Text);

  // Placed as the styled delegate's text layout places it: a line as wide as the cell less its
  // margins, the text aligned within it (at fractions of a pixel, as the layout has it), and the
  // line's box aligned vertically in the cell.
  const Qt::Alignment alignment = AlignmentOf(index.data(Qt::TextAlignmentRole), option.displayAlignment);
  const QSize line(textRect.width(), int(g.Raw.ascent() + g.Raw.descent()));
  const QRect placed =
      QStyle::alignedRect(Qt::LeftToRight, alignment & Qt::AlignVertical_Mask, line, textRect);
  // The layout works in 1/64 pixels and halves by truncation.
  const qint64 free64 = qint64(textRect.width()) * 64 - qRound64(width * 64);
  // An elided text fills the line; the styled delegate starts it at the left whatever the
  // alignment.
  qreal left = placed.x();
  if (!elided && (alignment & Qt::AlignRight))
    left += qreal(free64) / 64;
  else if (!elided && (alignment & Qt::AlignHCenter))
    left += qreal(free64 / 2) / 64;

  // No save and restore: the painter's saved state is allocated. The elided text stays within the
  // cell, and the pen is put back.
  QPen& pen = pens_[selected ? 1 : 0];
  if (pen.color() != colour) pen = QPen(colour);
  const QPen before = painter->pen();
  painter->setPen(pen);
  run_.setRawData(glyphs.constData(), positions.constData(), shown);
  painter->drawGlyphRun(QPointF(left, placed.y() + g.Raw.ascent()), run_);
  painter->setPen(before);
  return true;
}

}  // namespace tallimo
