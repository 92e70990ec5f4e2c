// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "edit.h"
#include "string_grid.h"
#include "test_form.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(TColor)

namespace {
const QColor ThemeGrey(61, 61, 62);
// What the style gives the text in a line edit: room short of the box by
// this much on each side, and a caret this wide.
constexpr int TextMargin = 8;
constexpr int CaretWidth = 4;

// Fusion, but for what styles such as Breeze, Oxygen and Kvantum do: the
// widgets in the viewport of a scroll area without a frame stop filling
// their background, a line edit's panel is drawn in the style's own
// colour, whatever the palette says, and its text is kept within margins
// of the style's own; and a caret of its own width.
class ThemedStyle : public QProxyStyle {
public:
    ThemedStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion")))
    {
    }

    void polish(QWidget* Widget) override
    {
        QProxyStyle::polish(Widget);
        const auto* Area = qobject_cast<QAbstractScrollArea*>(Widget);
        if (!Area || Area->frameShape() != QFrame::NoFrame)
            return;
        for (QObject* Child : Area->viewport()->children()) {
            if (auto* Inner = qobject_cast<QWidget*>(Child))
                Inner->setAutoFillBackground(false);
        }
    }

    using QProxyStyle::polish;

    void drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* Painter,
                       const QWidget* Widget) const override
    {
        if (Element == PE_PanelLineEdit) {
            Painter->fillRect(Option->rect, ThemeGrey);
            return;
        }
        QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
    }

    QRect subElementRect(SubElement Element, const QStyleOption* Option, const QWidget* Widget) const override
    {
        if (Element == SE_LineEditContents)
            return Option->rect.adjusted(TextMargin, 0, -TextMargin, 0);
        return QProxyStyle::subElementRect(Element, Option, Widget);
    }

    int pixelMetric(PixelMetric Metric, const QStyleOption* Option, const QWidget* Widget) const override
    {
        if (Metric == PM_TextCursorWidth)
            return CaretWidth;
        return QProxyStyle::pixelMetric(Metric, Option, Widget);
    }
};

QColor Middle(QWidget* Widget)
{
    const QImage Picture = Widget->grab().toImage();
    return Picture.pixelColor(Picture.width() / 2, Picture.height() / 2);
}

// The columns of Widget's picture that hold a pixel of Colour, or with
// Inverse any other.
QList<int> ColumnsWith(QWidget* Widget, QColor Colour, bool Inverse = false)
{
    const QImage Picture = Widget->grab().toImage();
    QList<int> Columns;
    for (int X = 0; X < Picture.width(); ++X) {
        for (int Y = 0; Y < Picture.height(); ++Y) {
            if ((Picture.pixelColor(X, Y) == Colour) != Inverse) {
                Columns << X;
                break;
            }
        }
    }
    return Columns;
}

// A form with a box that takes the focus first, and a box without a
// border after it, the spare tile's size and colours unless told.
struct BorderlessBoxForm {
    BorderlessBoxForm(int Width = 33)
    {
        Form.setWidth(200);
        Form.setHeight(150);
        First->setWidth(40);
        Box->setLeft(60);
        Box->setWidth(Width);
        Box->setHeight(45);
        Box->setBorderStyle(bsNone);
        Box->setColor(clBlack);
        Box->Font.setHeight(-32);
        Box->Font.setColor(clYellow);
    }

    TForm Form;
    TEdit* const First = new TEdit(&Form);
    TEdit* const Box = new TEdit(&Form);
};
}

// A colour the layout sets is the colour the screen shows, whatever the
// style makes of the widgets it is set on; what the layout leaves to the
// system is the style's.
class TestStyleColours : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestWindow::StartApplication();
        QApplication::setStyle(new ThemedStyle);
    }

    void formShowsItsColorWhereTheStyleStopsFilling()
    {
        TForm Form;
        Form.setWidth(200);
        Form.setHeight(150);
        Form.setColor(clBlack);
        TestWindow::Show(&Form);
        QCOMPARE(Middle(Form.window()), QColor(Qt::black));
    }

    void editBoxShowsItsColorWithoutABorder_data()
    {
        // The BorderStyle values set one after another.
        QTest::addColumn<QList<TBorderStyle>>("borders");
        QTest::addColumn<TColor>("color");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("no border, black") << QList { bsNone } << clBlack << QColor(Qt::black);
        QTest::newRow("no border, yellow") << QList { bsNone } << clYellow << QColor(Qt::yellow);
        // A box with a border is drawn as the style draws one.
        QTest::newRow("border, black") << QList { bsSingle } << clBlack << ThemeGrey;
        QTest::newRow("a border again") << QList { bsNone, bsSingle } << clBlack << ThemeGrey;
    }

    void editBoxShowsItsColorWithoutABorder()
    {
        QFETCH(QList<TBorderStyle>, borders);
        QFETCH(TColor, color);
        QFETCH(QColor, shown);
        TForm Form;
        Form.setWidth(200);
        Form.setHeight(150);
        auto* Edit = new TEdit(&Form);
        Edit->setWidth(40);
        Edit->setHeight(40);
        for (const TBorderStyle Border : borders)
            Edit->setBorderStyle(Border);
        Edit->setColor(color);
        TestWindow::Show(&Form);
        QCOMPARE(Middle(Edit), shown);
    }

    // Whatever room the style gives text in a line edit, the letter of a box
    // without a border is drawn whole, where Fusion draws it.
    void borderlessBoxDrawsItsLetterWholeWhereFusionDoes()
    {
        BorderlessBoxForm Boxes;
        Boxes.Box->setText(QStringLiteral("\u0410"));
        TestWindow::Show(&Boxes.Form);
        QLineEdit Fusion;
        std::unique_ptr<QStyle> FusionStyle(QStyleFactory::create(QStringLiteral("fusion")));
        Fusion.setStyle(FusionStyle.get());
        Fusion.setFrame(false);
        Fusion.setFont(Boxes.Box->font());
        Fusion.setPalette(Boxes.Box->palette());
        Fusion.resize(Boxes.Box->size());
        Fusion.setText(Boxes.Box->text());
        const QList<int> Ink = ColumnsWith(Boxes.Box, Qt::black, true);
        const QList<int> FusionInk = ColumnsWith(&Fusion, Qt::black, true);
        QVERIFY2(FusionInk.size() > 10, "Fusion drew no letter");
        QCOMPARE(Ink, FusionInk);
    }

    // The box's caret, selection and focus are still the application's
    // style's: its caret width, the palette's selection colours, a caret
    // only while the box has the focus.
    void borderlessBoxDrawsTheStylesCaretAndSelection()
    {
        BorderlessBoxForm Boxes(80);
        TestWindow::Show(&Boxes.Form);
        QVERIFY(QTest::qWaitForWindowActive(Boxes.Form.window()));
        QVERIFY(Boxes.First->hasFocus());
        // The empty box is its Color but for the caret.
        QCOMPARE(ColumnsWith(Boxes.Box, Qt::black, true).size(), 0);
        Boxes.Box->setFocus();
        QVERIFY(Boxes.Box->hasFocus());
        QCOMPARE(ColumnsWith(Boxes.Box, Qt::black, true).size(), CaretWidth);
        Boxes.Box->setText(QStringLiteral("\u0410\u0410"));
        Boxes.Box->selectAll();
        const QPalette Palette = Boxes.Box->palette();
        QVERIFY2(ColumnsWith(Boxes.Box, Palette.color(QPalette::Active, QPalette::Highlight)).size() > 20,
                 "the selection is not drawn in the selection colour");
        QVERIFY2(!ColumnsWith(Boxes.Box, Palette.color(QPalette::Active, QPalette::HighlightedText)).isEmpty(),
                 "the selected text is not drawn in the selected text's colour");
        Boxes.Box->clear();
        Boxes.First->setFocus();
        QCOMPARE(ColumnsWith(Boxes.Box, Qt::black, true).size(), 0);
    }

    // A style the application is given while the program runs is the one
    // the box's panel and text room are mended over.
    void borderlessBoxKeepsItsColorAndLetterUnderALaterStyle()
    {
        BorderlessBoxForm Boxes;
        Boxes.Box->setText(QStringLiteral("\u0410"));
        TestWindow::Show(&Boxes.Form);
        const QList<int> Ink = ColumnsWith(Boxes.Box, Qt::black, true);
        QApplication::setStyle(new ThemedStyle);
        QCoreApplication::processEvents();
        QVERIFY2(dynamic_cast<ThemedStyle*>(Boxes.First->style()) == nullptr, "the new style was not wrapped");
        QCOMPARE(ColumnsWith(Boxes.Box, Qt::black, true), Ink);
        QCOMPARE(Middle(Boxes.First), ThemeGrey);
    }

    void gridTakesTheColoursOfATextBox()
    {
        // As a platform theme may: line edits get colours of their own.
        QPalette Box = QApplication::palette();
        Box.setColor(QPalette::Base, QColor(246, 245, 244));
        Box.setColor(QPalette::Highlight, QColor(53, 132, 228));
        QApplication::setPalette(Box, "QLineEdit");
        const QPalette Given = QApplication::palette("QLineEdit");
        TForm Form;
        auto* Grid = new TStringGrid(&Form);
        for (const auto Role : { QPalette::Base, QPalette::Text, QPalette::Highlight, QPalette::HighlightedText })
            QCOMPARE(Grid->palette().color(Role), Given.color(Role));
        // The layout's colour goes over the text box's.
        Grid->setColor(clBlack);
        QCOMPARE(Grid->Color(), clBlack);
        QCOMPARE(Grid->palette().color(QPalette::Highlight), Given.color(QPalette::Highlight));
    }
};

QTEST_MAIN(TestStyleColours)
#include "tst_style_colours.moc"
