// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "edit.h"
#include "string_grid.h"
#include "test_form.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

Q_DECLARE_METATYPE(TColor)

namespace {
const QColor ThemeGrey(61, 61, 62);

// Fusion, but for two things styles such as Breeze, Oxygen and Kvantum do:
// the widgets in the viewport of a scroll area without a frame stop
// filling their background, and a line edit's panel is drawn in the
// style's own colour, whatever the palette says.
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
};

QColor Middle(QWidget* Widget)
{
    const QImage Picture = Widget->grab().toImage();
    return Picture.pixelColor(Picture.width() / 2, Picture.height() / 2);
}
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
