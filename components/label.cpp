// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "label.h"

#include <QEvent>
#include <QFont>
#include <QHash>
#include <QMargins>
#include <QMovie>
#include <QPicture>
#include <QPixmap>
#include <QTextDocument>

#include <tuple>

namespace {

// Everything QLabel's size for a line of plain text depends on.
struct Measured {
    QString Text;
    QFont Font;
    int Alignment, Margin, Indent, Direction;
    QMargins Contents;
    QSize Minimum;
    int DpiX, DpiY;
    const QStyle* Style;

    auto Tied() const
    {
        return std::tie(Text, Font, Alignment, Margin, Indent, Direction, Contents, Minimum, DpiX, DpiY, Style);
    }
    bool operator==(const Measured& Other) const { return Tied() == Other.Tied(); }
};

size_t qHash(const Measured& Key, size_t Seed = 0)
{
    return qHashMulti(Seed, Key.Text, Key.Font, Key.Alignment, Key.Margin, Key.Indent, Key.Direction,
        Key.Contents.left(), Key.Contents.top(), Key.Contents.right(), Key.Contents.bottom(), Key.Minimum.width(),
        Key.Minimum.height(), Key.DpiX, Key.DpiY, Key.Style);
}

// QLabel lays out and shapes its text afresh to measure it after every
// change, which is most of what changing a caption costs; a deal changes
// thirty captions among a few dozen letters. Kept small: a label fed
// ever new texts starts the table again rather than grow it.
QHash<Measured, QSize>& MeasuredSizes()
{
    static QHash<Measured, QSize> Sizes;
    return Sizes;
}
constexpr qsizetype MeasuredSizesKept = 256;

} // namespace

TLabel::TLabel(QWidget* AOwner)
    : TWidgetControl(AOwner, QPalette::Window, QPalette::WindowText)
{
    setAutoFillBackground(true);
}

void TLabel::setCaption(const QString& Caption)
{
    setText(Caption);
    if (m_autoSize)
        adjustSize();
}

QSize TLabel::sizeHint() const
{
    // Rich text, pictures, wrapping and mnemonics bring in more than the
    // key holds: those QLabel measures itself each time.
    const bool PlainLine = textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
    if (!PlainLine || wordWrap() || buddy() || !pixmap().isNull() || !picture().isNull() || movie())
        return QLabel::sizeHint();
    const Measured Key { text(), font(), int(alignment()), margin(), indent(), int(layoutDirection()),
        contentsMargins(), minimumSize(), logicalDpiX(), logicalDpiY(), style() };
    QHash<Measured, QSize>& Sizes = MeasuredSizes();
    if (const auto Found = Sizes.constFind(Key); Found != Sizes.cend())
        return *Found;
    if (Sizes.size() >= MeasuredSizesKept)
        Sizes.clear();
    const QSize Size = QLabel::sizeHint();
    Sizes.insert(Key, Size);
    return Size;
}

void TLabel::setAutoSize(bool AutoSize)
{
    m_autoSize = AutoSize;
    if (m_autoSize)
        adjustSize();
}

void TLabel::changeEvent(QEvent* Event)
{
    QLabel::changeEvent(Event);
    if (m_autoSize && Event->type() == QEvent::FontChange)
        adjustSize();
}
