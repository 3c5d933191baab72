// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What assistive technology and the eye get of the real window: the accessible names, roles and
// values of the controls, what a recompute announces, and the contrast of every text under a light
// and a dark desktop palette, measured on the pixels the controls paint.

#include "dark_palette.h"
#include "gui_harness.h"
#include "window/widgets/keyed_line_edit.h"
#include "window/widgets/pie_gauge.h"
#include "window/widgets/speed_button.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QStatusBar>

#include <cmath>

using namespace morvellan;
using morvellan::testing::RecordingPlatform;

namespace {

// WCAG's relative luminance and contrast ratio, from their definition.
double Luminance(const QColor& colour)
{
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text as painted: the commonest colour of its area is what lies behind it, and the pixel that
// stands out most from that is the text itself.
struct PaintedText {
    QColor text;
    QColor background;
    double contrast() const { return Contrast(text, background); }
};

PaintedText Measure(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[image.pixel(x, y) | 0xff000000];
        }
    }
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    QColor text = QColor::fromRgb(background);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (Contrast(QColor::fromRgb(it.key()), QColor::fromRgb(background)) >
            Contrast(text, QColor::fromRgb(background))) {
            text = QColor::fromRgb(it.key());
        }
    }
    return {text, QColor::fromRgb(background)};
}

// The widget that paints a control's text and the part of it where the text lies: inside the frame
// of a field, right of the picture of a button.
std::pair<QWidget*, QRect> TextArea(QWidget* control)
{
    if (auto* box = qobject_cast<QComboBox*>(control)) {
        return {box->lineEdit(), box->lineEdit()->rect()};
    }
    if (auto* spin = qobject_cast<DiscCountSpinBox*>(control)) {
        auto* field = spin->findChild<QLineEdit*>();
        return {field, field->rect()};
    }
    if (qobject_cast<QLineEdit*>(control) != nullptr) {
        return {control, control->rect().adjusted(3, 3, -3, -3)};
    }
    if (auto* button = qobject_cast<SpeedButton*>(control)) {
        const int left = button->icon().isNull() ? 3 : 3 + button->iconSize().width() + SpeedButton::kSpacing;
        return {control, QRect(left, 3, control->width() - left - 3, control->height() - 6)};
    }
    if (dynamic_cast<Panel*>(control) != nullptr) {
        return {control, control->rect().adjusted(2, 2, -2, -2)};
    }
    return {control, control->rect()};
}

// Measured with font smoothing off, so that every pixel of a stroke is painted in the text's own colour.
PaintedText MeasureText(QWidget* control)
{
    const auto [painter, area] = TextArea(control);
    QFont font = painter->font();
    font.setStyleStrategy(QFont::NoAntialias);
    painter->setFont(font);
    return Measure(painter->grab().toImage(), area);
}

// The pie: the square around it (the window behind it), its outline at 12 o'clock, the empty disc and
// the filled sector.
struct PaintedPie {
    QColor corner;
    QColor outline;
    QColor disc;
    QColor sector;
};

PaintedPie MeasurePie(PieGauge* gauge)
{
    const QImage image = gauge->grab().toImage();
    const QPoint centre = gauge->rect().center();
    // at 11 o'clock the disc is still empty below 84 %; at 3 o'clock the sector lies from 25 % on
    const QColor corner = image.pixelColor(1, 1);
    QColor outline = corner; // the pixel of the edge at 12 o'clock that stands out most from the window
    for (int y = 0; y <= 2; ++y) {
        if (Contrast(image.pixelColor(centre.x(), y), corner) > Contrast(outline, corner)) {
            outline = image.pixelColor(centre.x(), y);
        }
    }
    return {corner, outline, image.pixelColor(centre + QPoint(-20, -35)), image.pixelColor(centre + QPoint(40, 0))};
}

QAccessibleInterface* Interface(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// What assistive technology is told while it lives. Qt tells it only when it listens (QAccessible is
// active, as it is with a screen reader on the accessibility bus).
class AnnouncementSpy {
public:
    struct Heard {
        QAccessible::Event type;
        QObject* object;
        QString inserted;
        QVariant value;
        QString announced; // what a screen reader is asked to say, wherever the focus is
    };

    AnnouncementSpy()
    {
        heard().clear();
        previous_ = QAccessible::installUpdateHandler(&AnnouncementSpy::record);
    }
    ~AnnouncementSpy() { QAccessible::installUpdateHandler(previous_); }

    static QList<Heard>& heard()
    {
        static QList<Heard> list;
        return list;
    }

    // What was announced, in turn; forgotten once read.
    static QStringList takeAnnounced()
    {
        QStringList said;
        for (const Heard& h : heard()) {
            if (!h.announced.isEmpty()) {
                said << h.announced;
            }
        }
        heard().clear();
        return said;
    }

private:
    static void record(QAccessibleEvent* event)
    {
        Heard heard{event->type(), event->object(), {}, {}, {}};
        if (event->type() == QAccessible::TextUpdated) {
            heard.inserted = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
        } else if (event->type() == QAccessible::TextInserted) {
            heard.inserted = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
        } else if (event->type() == QAccessible::ValueChanged) {
            heard.value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        } else if (event->type() == QAccessible::Announcement) {
            heard.announced = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
        } else if (event->type() == QAccessible::ObjectShow) {
            // a notification shown: Orca says its name
            QAccessibleInterface* face = event->accessibleInterface();
            if (face != nullptr && face->role() == QAccessible::Notification) {
                heard.announced = face->text(QAccessible::Name);
            }
        }
        AnnouncementSpy::heard() << heard;
    }

    QAccessible::UpdateHandler previous_ = nullptr;
};

// A platform that runs a probe in each of the recompute's pauses, while the result box shows its busy colours.
class ProbingPlatform : public RecordingPlatform {
public:
    std::function<void()> whilePaused;
    void pause(int milliseconds) override
    {
        RecordingPlatform::pause(milliseconds);
        if (whilePaused) {
            whilePaused();
        }
    }
};

} // namespace

class TestAccessibility : public morvellan::testing::WindowTest {
    Q_OBJECT

    QPalette desktopPalette_;

    // The control of that name, or nullptr when the window has none: a caller checks it with QVERIFY2.
    QWidget* control(const QString& name) const
    {
        if (name == window->objectName()) {
            return window;
        }
        if (name == QLatin1String("StatusBar1")) {
            return window->StatusBar1->findChild<QLabel*>(); // the version text
        }
        return WindowTest::control(name);
    }

    // Opens the window on a desktop with the given palette, as a desktop theme hands it over at start:
    // whether it showed, active.
    [[nodiscard]] bool openOn(const QString& palette)
    {
        return openWindow({.palette = palette == QLatin1String("dark")    ? morvellan::testing::DarkDesktopPalette()
                                      : palette == QLatin1String("black") ? morvellan::testing::BlackDesktopPalette()
                                                                          : desktopPalette_,
                           .platform = std::make_unique<ProbingPlatform>(),
                           .askToBeActive = true});
    }

    ProbingPlatform& probing() { return static_cast<ProbingPlatform&>(*platform); }

    // The desktop's screen-reader setting turned on or off, as GNOME does to start and stop Orca: AT-SPI's
    // ScreenReaderEnabled, set through the accessibility bus's launcher on the session bus. False where no
    // launcher runs (the offscreen run). The window hears of it a moment later.
    static bool SetScreenReaderSetting(bool on)
    {
        QDBusMessage set =
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
        set << QStringLiteral("org.a11y.Status") << QStringLiteral("ScreenReaderEnabled")
            << QVariant::fromValue(QDBusVariant(on));
        set.setAutoStartService(false);
        return QDBusConnection::sessionBus().call(set).type() == QDBusMessage::ReplyMessage;
    }

    // A row for each desktop palette, light then dark, its name in the first column, "palette": by
    // default one row each, named after it; rowsOf adds a palette's rows and their further columns.
    static void AddPaletteRows(const std::function<void(const QString& palette)>& rowsOf = {})
    {
        for (const QString& palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
            if (rowsOf) {
                rowsOf(palette);
            } else {
                QTest::newRow(qPrintable(palette)) << palette;
            }
        }
    }

    // the contrast of every text control, for the record
    void noteLowestContrast(const QString& palette)
    {
        double lowest = 100;
        QString where;
        for (const QString& name : textControls()) {
            QWidget* widget = control(name);
            if (widget == nullptr) {
                continue; // darkDesktopKeepsEveryTextReadable fails on it, by name
            }
            const double contrast = MeasureText(widget).contrast();
            if (contrast < lowest) {
                lowest = contrast;
                where = name;
            }
        }
        qInfo("lowest text contrast on the %s palette: %.2f:1 (%s)", qPrintable(palette), lowest, qPrintable(where));
    }

    static QStringList textControls()
    {
        return {QStringLiteral("Panel1"),       QStringLiteral("Panel3"),       QStringLiteral("Panel4"),
                QStringLiteral("Label1"),       QStringLiteral("Label4"),       QStringLiteral("Label3"),
                QStringLiteral("Label5"),       QStringLiteral("Label7"),       QStringLiteral("Label8"),
                QStringLiteral("Label9"),       QStringLiteral("Label10"),      QStringLiteral("Label13"),
                QStringLiteral("Label11"),      QStringLiteral("Label12"),      QStringLiteral("Label14"),
                QStringLiteral("label6"),       QStringLiteral("Label2"),       QStringLiteral("Label18"),
                QStringLiteral("Label16"),      QStringLiteral("Label17"),      QStringLiteral("ComboBox1"),
                QStringLiteral("ComboBox3"),    QStringLiteral("ComboBox2"),    QStringLiteral("ComboBox4"),
                QStringLiteral("ComboBox5"),    QStringLiteral("ComboBox6"),    QStringLiteral("ComboBox7"),
                QStringLiteral("ComboBox8"),    QStringLiteral("ComboBox11"),   QStringLiteral("ComboBox9"),
                QStringLiteral("ComboBox10"),   QStringLiteral("ComboBox12"),   QStringLiteral("Bonus"),
                QStringLiteral("Edit5"),        QStringLiteral("PocetDVD"),     QStringLiteral("SpeedButton1"),
                QStringLiteral("SpeedButton2"), QStringLiteral("SpeedButton4"), QStringLiteral("SpeedButton5"),
                QStringLiteral("StatusBar1")};
    }

private slots:
    void initTestCase() { desktopPalette_ = QApplication::palette(); }

    void cleanup()
    {
        closeWindow();
        QApplication::setPalette(desktopPalette_);
    }

    void everyControlSaysWhatItIs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("value");

        const int combo = QAccessible::ComboBox;
        const int field = QAccessible::EditableText;
        const int button = QAccessible::Button;
        QTest::newRow("film length") << "ComboBox1"
                                     << "Dĺžka videa v minútach" << combo << "90";
        QTest::newRow("film video") << "ComboBox3"
                                    << "Dátový tok videa v bitoch za sekundu" << combo << "6000000";
        QTest::newRow("film audio 1") << "ComboBox2"
                                      << "Audio 1 v kilobitoch za sekundu" << combo << "224";
        QTest::newRow("film audio 2") << "ComboBox4"
                                      << "Audio 2 v kilobitoch za sekundu" << combo << "0";
        QTest::newRow("film audio 3") << "ComboBox5"
                                      << "Audio 3 v kilobitoch za sekundu" << combo << "0";
        QTest::newRow("menu 1 length") << "ComboBox6"
                                       << "Dĺžka menu 1 v sekundách" << combo << "0";
        QTest::newRow("menu 1 video") << "ComboBox7"
                                      << "Dátový tok videa menu 1 v bitoch za sekundu" << combo << "0";
        QTest::newRow("menu 1 audio") << "ComboBox8"
                                      << "Audio menu 1 v kilobitoch za sekundu" << combo << "0";
        QTest::newRow("menu 2 length") << "ComboBox11"
                                       << "Dĺžka menu 2 v sekundách" << combo << "0";
        QTest::newRow("menu 2 video") << "ComboBox9"
                                      << "Dátový tok videa menu 2 v bitoch za sekundu" << combo << "0";
        QTest::newRow("menu 2 audio") << "ComboBox10"
                                      << "Audio menu 2 v kilobitoch za sekundu" << combo << "0";
        QTest::newRow("bonus") << "Bonus"
                               << "Bonus v megabajtoch" << field << "0";
        QTest::newRow("result") << "Edit5"
                                << "Výsledok v megabajtoch" << field << "4010";
        QTest::newRow("disc count") << "PocetDVD"
                                    << "Počet diskov DVD alebo CD" << int(QAccessible::SpinBox) << "1";
        QTest::newRow("medium") << "ComboBox12"
                                << "Médium v megabajtoch" << combo << "4460";
        QTest::newRow("compute") << "SpeedButton1"
                                 << "Výpočet" << button << "";
        QTest::newRow("fit") << "SpeedButton2"
                             << "Dopasovať video do kapacity média" << button << "";
        QTest::newRow("copy bit/s") << "SpeedButton4"
                                    << "Kopírovať dátový tok videa v bitoch za sekundu do schránky" << button << "";
        QTest::newRow("copy kbit/s") << "SpeedButton5"
                                     << "Kopírovať dátový tok videa v kilobitoch za sekundu do schránky" << button
                                     << "";
        QTest::newRow("newer version") << "SpeedButton3"
                                       << "Hľadať novšiu verziu" << button << "";
        QTest::newRow("pie") << "Gauge1"
                             << "Zaplnenie média" << int(QAccessible::ProgressBar) << "89%";
        QTest::newRow("percentage") << "Label2"
                                    << "89%" << int(QAccessible::StaticText) << "";
        QTest::newRow("window") << "Calculator"
                                << "Morvellan" << int(QAccessible::Window) << "";
        QTest::newRow("header") << "Panel1"
                                << "Morvellan" << -1 << "";
        QTest::newRow("video strip") << "Panel3"
                                     << "VIDEO" << -1 << "";
        QTest::newRow("menu strip") << "Panel4"
                                    << "DVD MENU + BONUS" << -1 << "";
    }

    void everyControlSaysWhatItIs()
    {
        QFETCH(QString, name);
        QFETCH(QString, accessibleName);
        QFETCH(int, role);
        QFETCH(QString, value);

        QVERIFY(openOn(QStringLiteral("light")));
        QWidget* widget = control(name);
        QVERIFY2(widget != nullptr, qPrintable(name));
        QAccessibleInterface* face = Interface(widget);
        QVERIFY(face != nullptr);
        QCOMPARE(face->text(QAccessible::Name), accessibleName);
        if (role >= 0) {
            QCOMPARE(int(face->role()), role);
        }
        QCOMPARE(face->text(QAccessible::Value), value);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Orca 48 reads an editable box's value from its "valuetext" attribute
        if (role == QAccessible::ComboBox) {
            QAccessibleAttributesInterface* attributes = face->attributesInterface();
            QVERIFY(attributes != nullptr);
            const auto custom =
                attributes->attributeValue(QAccessible::Attribute::Custom).value<QHash<QString, QString>>();
            QCOMPARE(custom.value(QStringLiteral("valuetext")), value);
        }
#endif
        // a reader that lands on the text field inside a box hears the box's name and its text
        if (auto* inner =
                qobject_cast<QComboBox*>(widget) != nullptr ? static_cast<QComboBox*>(widget)->lineEdit() : nullptr) {
            QCOMPARE(Interface(inner)->text(QAccessible::Name), accessibleName);
            QCOMPARE(Interface(inner)->text(QAccessible::Value), value);
        }
    }

    void namesTellEveryControlApart()
    {
        QVERIFY(openOn(QStringLiteral("light")));
        // every control a user reaches, as assistive technology walks the window
        QStringList names;
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* face) {
            const QAccessible::Role role = face->role();
            const bool insideABox =
                role == QAccessible::EditableText && face->parent() != nullptr &&
                (face->parent()->role() == QAccessible::ComboBox || face->parent()->role() == QAccessible::SpinBox);
            if (!insideABox &&
                (role == QAccessible::ComboBox || role == QAccessible::EditableText || role == QAccessible::SpinBox ||
                 role == QAccessible::Button || role == QAccessible::ProgressBar)) {
                names << face->text(QAccessible::Name);
            }
            for (int i = 0; i < face->childCount(); ++i) {
                walk(face->child(i));
            }
        };
        // (Qt 6.4 makes a box's drop-down list when it is first opened, 6.8 with the box)
        const auto listsMade = [this] {
            QStringList made;
            for (QComboBox* box : window->findChildren<QComboBox*>()) {
                if (box->findChild<QAbstractItemView*>() != nullptr) {
                    made << box->objectName();
                }
            }
            return made;
        };
        const QStringList madeBefore = listsMade();
        walk(Interface(window));
        QCOMPARE(names.size(), 21); // 12 combo boxes, 2 text fields, the spin box, 5 buttons and the pie
        QCOMPARE(listsMade(), madeBefore); // the walk made no list
        QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), names.size());
        for (const QString& name : names) {
            QVERIFY2(!name.isEmpty() && !name.at(0).isDigit(), qPrintable(name)); // never a value for a name
        }
    }

    // docs/accessibility.md lists every named control: its object name, its name and its Tab stop
    void documentedControlsAreTheWindowsOwn()
    {
        QVERIFY(openOn(QStringLiteral("light")));
        QFile file(QStringLiteral(MORVELLAN_DOCS_DIR "/accessibility.md"));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        int row = lines.indexOf(QStringLiteral("| Control | Name | Role | Tab |"));
        QVERIFY(row >= 0);
        QMap<QString, QPair<QString, int>> documented; // object name: name, Tab stop (0: none)
        for (row += 2; row < lines.size() && lines.at(row).startsWith(QLatin1String("| `")); ++row) {
            const QStringList cells = lines.at(row).split(QLatin1Char('|'));
            QCOMPARE(cells.size(), 6);
            const QString tab = cells.at(4).trimmed();
            documented.insert(cells.at(1).trimmed().remove(QLatin1Char('`')),
                              {cells.at(2).trimmed(), tab == QStringLiteral("–") ? 0 : tab.toInt()});
        }
        QCOMPARE(documented.size(), 21);

        // the window's controls with a name of their own (not the text fields inside the boxes, nor the
        // caption strips, named by their caption)
        QMap<QString, QString> named;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            const bool insideABox = qobject_cast<QComboBox*>(control->parentWidget()) != nullptr ||
                                    qobject_cast<QAbstractSpinBox*>(control->parentWidget()) != nullptr;
            if (!control->accessibleName().isEmpty() && !insideABox && dynamic_cast<Panel*>(control) == nullptr) {
                named.insert(control->objectName(), control->accessibleName());
            }
        }
        QCOMPARE(QStringList(named.keys()), QStringList(documented.keys()));

        // the Tab stops, with a screen reader running, from the film length round to it again
        const auto stop = qScopeGuard([] { SetScreenReaderSetting(false); });
        if (!SetScreenReaderSetting(true)) {
            QSKIP("the Tab stops with a screen reader need the accessibility bus: test_accessibility_on_the_bus "
                  "runs this");
        }
        QTRY_COMPARE_WITH_TIMEOUT(window->SpeedButton1->focusPolicy(), Qt::TabFocus, 10000);
        QList<QWidget*> stops{window->ComboBox1};
        QVERIFY(type(window->ComboBox1, QString()));
        for (QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             stops.size() < 40 && QApplication::focusWidget() != window->ComboBox1;
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab)) {
            stops << QApplication::focusWidget();
        }
        for (auto it = documented.cbegin(); it != documented.cend(); ++it) {
            QWidget* control = window->findChild<QWidget*>(it.key());
            QVERIFY2(control != nullptr, qPrintable(it.key()));
            QCOMPARE(control->accessibleName(), it.value().first);
            QVERIFY2(int(stops.indexOf(control)) + 1 == it.value().second, qPrintable(it.key()));
        }
        QCOMPARE(stops.size(), 20);
    }

    void comboBoxOpensAndClosesItsListOnRequest()
    {
        QVERIFY(openOn(QStringLiteral("light")));
        QAccessibleInterface* face = Interface(window->ComboBox2);
        QAccessibleActionInterface* actions = face->actionInterface();
        QVERIFY(actions != nullptr);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
        QVERIFY(face->state().editable && face->state().expandable && !face->state().expanded);
        // the text field, and the list if it is made (by Qt 6.8 with the box; by 6.4 at the first opening)
        const bool listMade = window->ComboBox2->findChild<QAbstractItemView*>() != nullptr;
        QCOMPARE(face->childCount(), listMade ? 2 : 1);
        QCOMPARE(face->child(0)->object(), window->ComboBox2->lineEdit());
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(window->ComboBox2->view()->isVisible());
        QVERIFY(face->state().expanded);
        QCOMPARE(face->childCount(), 2);
        QAccessibleInterface* list = face->child(1);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), 15); // the audio list
        QCOMPARE(face->indexOfChild(list), 1);
        QCOMPARE(list->parent()->object(), window->ComboBox2);
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(!window->ComboBox2->view()->isVisible());
        QVERIFY(!face->state().expanded); // closed again, though its list now exists
        QCOMPARE(window->ComboBox2->text(), QStringLiteral("224")); // opening and closing chose nothing
    }

    void tooltipsAreTheDescriptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");

        QTest::newRow("film video") << "ComboBox3"
                                    << "5859 (Kbit/s)";
        QTest::newRow("fit") << "SpeedButton2"
                             << "\"dopasuj\" do kapacity media";
        QTest::newRow("copy bit/s") << "SpeedButton4"
                                    << "\"6000000\" bit/s = kopiruj do schranky";
        QTest::newRow("newer version") << "SpeedButton3" << QStringLiteral("hladaj novšiu verziu...");
    }

    void tooltipsAreTheDescriptions()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QVERIFY(openOn(QStringLiteral("light")));
        QWidget* widget = control(name);
        QVERIFY2(widget != nullptr, qPrintable(name));
        QCOMPARE(Interface(widget)->text(QAccessible::Description), description);
    }

    void pieReadsAsTheFillPercentage_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("fits");

        QTest::newRow("defaults: 4010 of 4460 MB") << ""
                                                   << "" << 89 << true;
        QTest::newRow("45 min: 2005 of 4460 MB") << "ComboBox1"
                                                 << "4" << 44 << true;
        // the pie is full, the project is six times the disc
        QTest::newRow("650 MB medium: 4010 of 650 MB") << "ComboBox12"
                                                       << "6" << 616 << false;
        QTest::newRow("120 min: 5346 of 4460 MB") << "ComboBox1"
                                                  << "12" << 119 << false;
        QTest::newRow("15 min: 668 of 4460 MB") << "ComboBox1"
                                                << "1" << 14 << true;
    }

    // The pie shows at most a full disc; a screen reader hears the real fill and whether it fits.
    void pieReadsAsTheFillPercentage()
    {
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(int, percent);
        QFETCH(bool, fits);

        QVERIFY(openOn(QStringLiteral("light")));
        if (!box.isEmpty()) {
            QWidget* field = control(box);
            QVERIFY2(field != nullptr, qPrintable(box));
            QVERIFY(type(field, keys));
        }
        QCOMPARE(window->Label2->text(), QString::number(percent) + QLatin1Char('%')); // what the eye reads
        QCOMPARE(window->Gauge1->percent(), std::min(percent, 100)); // what the pie shows
        QAccessibleInterface* face = Interface(window->Gauge1);
        QCOMPARE(face->role(), QAccessible::ProgressBar);
        QAccessibleValueInterface* value = face->valueInterface();
        QVERIFY(value != nullptr);
        QCOMPARE(value->minimumValue().toInt(), 0);
        QCOMPARE(value->maximumValue().toInt(), 100);
        QCOMPARE(value->currentValue().toInt(), percent);
        QCOMPARE(face->text(QAccessible::Value), QString::number(percent) + QLatin1Char('%'));
        QCOMPARE(face->text(QAccessible::Description),
                 fits ? QStringLiteral("Projekt sa zmestí na disky") : QStringLiteral("Projekt sa nezmestí na disky"));
    }

    // The result and the bonus box: the text is one run of attributes from its first character to its
    // last, so that a reader that reads by runs reads the whole figure.
    void resultBoxReadsItsWholeText()
    {
        QVERIFY(openOn(QStringLiteral("light")));
        QAccessibleInterface* face = Interface(window->Edit5);
        QCOMPARE(face->role(), QAccessible::EditableText);
        QVERIFY(face->state().readOnly);
        QAccessibleTextInterface* text = face->textInterface();
        QVERIFY(text != nullptr);
        QCOMPARE(text->characterCount(), 4);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("4010"));
        for (int offset = 0; offset < 4; ++offset) {
            int start = -1;
            int end = -1;
            text->attributes(offset, &start, &end);
            QCOMPARE(start, 0);
            QCOMPARE(end, 4);
        }
        int start = -1;
        int end = -1;
        QCOMPARE(text->textAtOffset(1, QAccessible::LineBoundary, &start, &end), QStringLiteral("4010"));
        // each character where the box paints it, left to right, and found again at its own place
        QRect previous;
        for (int offset = 0; offset < 4; ++offset) {
            const QRect character = text->characterRect(offset);
            QVERIFY(!character.isEmpty());
            QVERIFY(window->Edit5->rect().contains(window->Edit5->mapFromGlobal(character.center())));
            QVERIFY(previous.isNull() || character.left() >= previous.right());
            QCOMPARE(text->offsetAtPoint(character.center()), offset);
            previous = character;
        }
        // the text follows a recompute
        QVERIFY(type(window->ComboBox1, QStringLiteral("4")));
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("2005"));
        QVERIFY(face->editableTextInterface() == nullptr); // read only

        // the bonus box, which can be edited
        QAccessibleInterface* bonus = Interface(window->Bonus);
        QVERIFY(!bonus->state().readOnly && bonus->state().editable);
        QAccessibleTextInterface* bonusText = bonus->textInterface();
        QVERIFY(bonusText != nullptr);
        start = end = -1;
        bonusText->attributes(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 1)); // its "0"
        QVERIFY(bonus->editableTextInterface() != nullptr);
        bonus->editableTextInterface()->replaceText(0, 1, QStringLiteral("12"));
        QCOMPARE(window->Bonus->text(), QStringLiteral("12"));
        QCOMPARE(bonusText->text(0, bonusText->characterCount()), QStringLiteral("12"));
    }

    // A screen reader's user reaches every button with Tab and presses it with the space bar; for everyone
    // else the buttons never take the focus, Qt's accessibility on or not (on the bus it is on, as the
    // desktop's accessibility switch turns it on). Followed as a reader starts and stops.
    void buttonsAreTabStopsOnlyWhileAScreenReaderRuns()
    {
        QVERIFY(openOn(QStringLiteral("light")));
        const QList<SpeedButton*> buttons{window->SpeedButton1, window->SpeedButton2, window->SpeedButton3,
                                          window->SpeedButton4, window->SpeedButton5};
        const auto stop = qScopeGuard([] { SetScreenReaderSetting(false); });
        if (!SetScreenReaderSetting(false)) {
            QSKIP("a screen reader starts and stops on the accessibility bus: test_accessibility_on_the_bus runs this");
        }
        QVERIFY(QAccessible::isActive());
        QTest::qWait(200); // (the window hears the setting, unchanged, a moment later)
        const auto tour = [&] {
            QList<QWidget*> stops;
            if (!type(window->ComboBox1, QString())) {
                return stops; // none: the focus never reached the film length
            }
            do {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                stops << QApplication::focusWidget();
            } while (stops.size() < 40 && stops.last() != window->ComboBox1);
            return stops;
        };
        const QList<QWidget*> boxes = tour();
        QCOMPARE(boxes.size(), 15);
        for (SpeedButton* button : buttons) {
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
            QVERIFY(!boxes.contains(button));
        }

        QVERIFY(SetScreenReaderSetting(true)); // a screen reader starts
        QTRY_COMPARE_WITH_TIMEOUT(window->SpeedButton1->focusPolicy(), Qt::TabFocus, 10000);
        QList<QWidget*> stops = tour();
        QCOMPARE(stops.size(), 20);
        for (SpeedButton* button : buttons) {
            QVERIFY2(stops.contains(button), qPrintable(button->objectName()));
            QCOMPARE(button->focusPolicy(), Qt::TabFocus); // a click still leaves the focus where it is
        }
        // each button beside what it acts on: fit and copy after the video box, compute after the result
        QCOMPARE(stops.mid(0, 4), (QList<QWidget*>{window->ComboBox3, window->SpeedButton2, window->SpeedButton4,
                                                   window->SpeedButton5}));
        QCOMPARE(stops.at(stops.indexOf(window->Edit5) + 1), window->SpeedButton1);
        stops.removeIf([&](QWidget* stop) { return buttons.contains(qobject_cast<SpeedButton*>(stop)); });
        QCOMPARE(stops, boxes); // the boxes in the same order

        // the space bar presses the focused compute button
        while (QApplication::focusWidget() != window->SpeedButton1) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCoreApplication::processEvents(); // the recompute of leaving the bonus box, which a reader has wait
        const int before = recomputes();
        QTest::keyClick(window->SpeedButton1, Qt::Key_Space);
        QCOMPARE(recomputes(), before + 1);

        QVERIFY(SetScreenReaderSetting(false)); // and stops
        QTRY_COMPARE_WITH_TIMEOUT(window->SpeedButton1->focusPolicy(), Qt::NoFocus, 10000);
        for (SpeedButton* button : buttons) {
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }
        QCOMPARE(tour(), boxes);
    }

    void discCountReadsItsValueAndRange()
    {
        QVERIFY(openOn(QStringLiteral("light")));
        QAccessibleValueInterface* value = Interface(window->PocetDVD)->valueInterface();
        QVERIFY(value != nullptr);
        QCOMPARE(value->minimumValue().toInt(), 1);
        QCOMPARE(value->maximumValue().toInt(), 9);
        QCOMPARE(value->currentValue().toInt(), 1);
        QVERIFY(type(window->PocetDVD, QString()));
        QTest::keyClick(window->PocetDVD, Qt::Key_Up);
        QCOMPARE(value->currentValue().toInt(), 2);
    }

    void recomputeIsAnnounced()
    {
        QVERIFY(openOn(QStringLiteral("light")));
        if (!QAccessible::isActive()) {
            QSKIP("Qt tells assistive technology only while one listens; test_accessibility_on_the_bus runs this "
                  "with the accessibility bus on");
        }
        AnnouncementSpy spy;
        QVERIFY(type(window->ComboBox1, QStringLiteral("4"))); // 45 min: 2005 MB, 44 %
        QCOMPARE(window->Edit5->text(), QStringLiteral("2005"));
        const auto heard = [](QObject* object, QAccessible::Event type,
                              const std::function<bool(const AnnouncementSpy::Heard&)>& what) {
            for (const AnnouncementSpy::Heard& heard : AnnouncementSpy::heard()) {
                if (heard.object == object && heard.type == type && what(heard)) {
                    return true;
                }
            }
            return false;
        };
        const auto result = [](const AnnouncementSpy::Heard& h) { return h.inserted == QLatin1String("2005"); };
        QVERIFY(heard(window->Edit5, QAccessible::TextUpdated, result) ||
                heard(window->Edit5, QAccessible::TextInserted, result));
        QVERIFY(heard(window->Label2, QAccessible::NameChanged, [](const auto&) { return true; }));
        // the pie is announced once the cycle is over, with the percentage it ends at
        QTRY_VERIFY(heard(window->Gauge1, QAccessible::ValueChanged, [](const auto& h) { return h.value == 44; }));
        const auto gaugeValues = std::count_if(AnnouncementSpy::heard().cbegin(), AnnouncementSpy::heard().cend(),
                                               [&](const auto& h) { return h.object == window->Gauge1; });
        QCOMPARE(gaugeValues, 1);
    }

    // After every recompute a screen reader says, once, the total, the fill and whether the project fits;
    // after a fit the new video bitrate; after a copy what was copied. The focus stays where it is.
    void resultsAreSpokenInWords()
    {
        AnnouncementSpy spy;
        QVERIFY(openOn(QStringLiteral("light")));
        if (!QAccessible::isActive()) {
            QSKIP("announced only while assistive technology listens; test_accessibility_on_the_bus runs this");
        }
        QCOMPARE(AnnouncementSpy::takeAnnounced(), QStringList()); // the recompute before the window showed

        QVERIFY(type(window->ComboBox1, QStringLiteral("4"))); // 45 min
        QCOMPARE(window->Edit5->text(), QStringLiteral("2005"));
        QCOMPARE(AnnouncementSpy::takeAnnounced(),
                 QStringList{QStringLiteral("Výsledok 2005 megabajtov, zaplnenie 44 percent")});

        QVERIFY(type(window->ComboBox3, QString()));
        int before = recomputes();
        QVERIFY(type(window->ComboBox1, QStringLiteral("12"))); // 15 min, then 120 min, over the disc
        QCOMPARE(window->Label2->text(), QStringLiteral("119%"));
        QStringList said = AnnouncementSpy::takeAnnounced();
        QCOMPARE(said.size(), recomputes() - before); // once for each recompute
        QCOMPARE(said.last(),
                 QStringLiteral("Výsledok 5346 megabajtov, zaplnenie 119 percent, projekt sa nezmestí na disky"));
        QCOMPARE(QApplication::focusWidget(), window->ComboBox1);

        QTest::keyClick(window->ComboBox1, Qt::Key_F, Qt::AltModifier); // fit
        QTRY_COMPARE(window->Edit5->text(), QStringLiteral("4460"));
        const QString video = window->ComboBox3->text();
        QVERIFY(video != QLatin1String("6000000"));
        said.clear();
        QTRY_VERIFY((said << AnnouncementSpy::takeAnnounced(), !said.isEmpty())); // (evaluated more than once)
        QTest::qWait(200); // and nothing more
        said << AnnouncementSpy::takeAnnounced();
        QCOMPARE(said, QStringList{QStringLiteral("Dátový tok videa %1 bitov za sekundu. Výsledok 4460 megabajtov, "
                                                  "zaplnenie 100 percent")
                                       .arg(video)});

        QTest::keyClick(window->ComboBox1, Qt::Key_B, Qt::AltModifier);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), video);
        said.clear();
        QTRY_VERIFY((said << AnnouncementSpy::takeAnnounced(), !said.isEmpty())); // (evaluated more than once)
        QTest::qWait(200); // and nothing more
        said << AnnouncementSpy::takeAnnounced();
        QCOMPARE(said, QStringList{QStringLiteral("Skopírované do schránky: %1 bitov za sekundu").arg(video)});
        QTest::keyClick(window->ComboBox1, Qt::Key_K, Qt::AltModifier);
        QTRY_VERIFY(QGuiApplication::clipboard()->text() != video);
        const QString kilobits = QGuiApplication::clipboard()->text();
        QCOMPARE(kilobits, QString::number(video.toLongLong() / 1024));
        said.clear();
        QTRY_VERIFY((said << AnnouncementSpy::takeAnnounced(), !said.isEmpty())); // (evaluated more than once)
        QTest::qWait(200); // and nothing more
        said << AnnouncementSpy::takeAnnounced();
        QCOMPARE(said, QStringList{QStringLiteral("Skopírované do schránky: %1 kilobitov za sekundu").arg(kilobits)});
        QCOMPARE(QApplication::focusWidget(), window->ComboBox1);
    }

    // A recompute that ends without a total (the input warning; a fit that finds no bitrate) says nothing
    // of a total: never the busy marker's "?" read out as one.
    void noTotalIsSpokenWhereTheRecomputeEndsWithout_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("the film length emptied, Enter: the input warning") << "input warning" << QStringList();
        QTest::newRow("Alt+F with 9999 MB of bonus: nothing fits")
            << "nothing fits" << QStringList{QStringLiteral("Video sa nedá dopasovať do kapacity média")};
    }

    void noTotalIsSpokenWhereTheRecomputeEndsWithout()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, said);
        AnnouncementSpy spy;
        QVERIFY(openOn(QStringLiteral("light")));
        if (!QAccessible::isActive()) {
            QSKIP("announced only while assistive technology listens; test_accessibility_on_the_bus runs this");
        }
        if (how == QLatin1String("input warning")) {
            QVERIFY(type(window->ComboBox1, QString()));
            AnnouncementSpy::takeAnnounced();
            QTest::keyClick(window->ComboBox1, Qt::Key_Backspace);
            QTest::keyClick(window->ComboBox1, Qt::Key_Return);
            QTRY_COMPARE(platform->warnings, QStringList{"Vkladaj len celé císla !!!"});
        } else {
            QVERIFY(type(window->Bonus, QStringLiteral("9999")));
            QTest::keyClick(window->Bonus, Qt::Key_Return);
            QTRY_COMPARE(window->Edit5->text(), QStringLiteral("14009"));
            AnnouncementSpy::takeAnnounced();
            QTest::keyClick(window->Bonus, Qt::Key_F, Qt::AltModifier);
            QTRY_COMPARE(window->ComboBox3->text(), QStringLiteral("0"));
        }
        QCOMPARE(window->Edit5->text(), QStringLiteral("?"));
        QTest::qWait(200); // and nothing more
        QCOMPARE(AnnouncementSpy::takeAnnounced(), said);
    }

    // With a screen reader, leaving the bonus box recomputes once the focus has arrived in the result
    // box, so that the reader hears of the move before the result box is rewritten; still exactly once.
    void leavingTheBonusRecomputesAfterTheFocusArrived()
    {
        QVERIFY(openOn(QStringLiteral("light")));
        const auto stop = qScopeGuard([] { SetScreenReaderSetting(false); });
        if (!SetScreenReaderSetting(true)) {
            QSKIP("without a screen reader the recompute runs at once (test_wiring); "
                  "test_accessibility_on_the_bus runs this");
        }
        QTRY_COMPARE_WITH_TIMEOUT(window->SpeedButton1->focusPolicy(), Qt::TabFocus, 10000);
        QVERIFY(type(window->Bonus, QStringLiteral("500")));
        QCoreApplication::processEvents();
        const int before = recomputes();
        QTest::keyClick(window->Bonus, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window->Edit5);
        QCOMPARE(recomputes(), before); // not yet
        QCOMPARE(window->Edit5->text(), QStringLiteral("4010"));
        QTRY_COMPARE(window->Edit5->text(), QStringLiteral("4510"));
        QTest::qWait(100);
        QCOMPARE(recomputes(), before + 1);
        QCOMPARE(QApplication::focusWidget(), window->Edit5);
    }

    void lightDesktopPaintsTheColoursAsTheyAre_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");

        // the desktop's own light palette, and the window's fixed colours on it
        const QPalette desktop = QApplication::palette();
        const QColor face = desktop.color(QPalette::Button);
        const QColor windowText = desktop.color(QPalette::WindowText);
        const QColor boxText = desktop.color(QPalette::Text);
        const QColor box = desktop.color(QPalette::Base);
        QTest::newRow("header, blue") << "Panel1" << QColor(0, 0, 255) << face;
        QTest::newRow("video strip, maroon") << "Panel3" << QColor(128, 0, 0) << face;
        QTest::newRow("menu strip, maroon") << "Panel4" << QColor(128, 0, 0) << face;
        QTest::newRow("film length label") << "Label1" << windowText << face;
        QTest::newRow("menu 1 length, teal") << "Label8" << QColor(0, 128, 128) << face;
        QTest::newRow("menu 1 video, teal") << "Label9" << QColor(0, 128, 128) << face;
        QTest::newRow("menu 1 audio, teal") << "Label10" << QColor(0, 128, 128) << face;
        QTest::newRow("menu 2 length, navy") << "Label13" << QColor(0, 0, 128) << face;
        QTest::newRow("menu 2 video, navy") << "Label11" << QColor(0, 0, 128) << face;
        QTest::newRow("menu 2 audio, navy") << "Label12" << QColor(0, 0, 128) << face;
        QTest::newRow("bonus label, black") << "Label14" << QColor(0, 0, 0) << face;
        QTest::newRow("result, red on silver") << "Edit5" << QColor(255, 0, 0) << QColor(192, 192, 192);
        QTest::newRow("percentage, on the button highlight")
            << "Label2" << windowText << desktop.color(QPalette::Light);
        QTest::newRow("film length box") << "ComboBox1" << boxText << box;
        QTest::newRow("bonus box") << "Bonus" << boxText << box;
        QTest::newRow("media box") << "ComboBox12" << boxText << box;
    }

    void lightDesktopPaintsTheColoursAsTheyAre()
    {
        QFETCH(QString, name);
        QFETCH(QColor, text);
        QFETCH(QColor, background);

        QVERIFY(openOn(QStringLiteral("light")));
        window->ComboBox1->lineEdit()->deselect(); // the selection is the desktop's own pair of colours
        QWidget* widget = control(name);
        QVERIFY2(widget != nullptr, qPrintable(name));
        const PaintedText painted = MeasureText(widget);
        QCOMPARE(painted.text, text);
        QCOMPARE(painted.background, background);
    }

    void contrastIsMeasuredAsPublished()
    {
        // the figures WCAG publishes: white on black is 21:1, #767676 on white 4.54:1
        QCOMPARE(qRound(Contrast(QColor(255, 255, 255), QColor(0, 0, 0)) * 100), 2100);
        QCOMPARE(qRound(Contrast(QColor(0x76, 0x76, 0x76), QColor(255, 255, 255)) * 100), 454);
    }

    void darkDesktopKeepsEveryTextReadable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("palette");
        for (const QString& name : textControls()) {
            QTest::newRow(qPrintable(name)) << name << "dark";
        }
        // on black, the black bonus caption needs a grey of #757575 (4.56:1) or lighter; #747474 gives 4.49:1
        for (const QString& name : textControls()) {
            QTest::newRow(qPrintable(QStringLiteral("black desktop: ") + name)) << name << "black";
        }
    }

    void darkDesktopKeepsEveryTextReadable()
    {
        QFETCH(QString, name);
        QFETCH(QString, palette);

        QVERIFY(openOn(palette));
        window->ComboBox1->lineEdit()->deselect();
        QWidget* widget = control(name);
        QVERIFY2(widget != nullptr, qPrintable(name));
        const PaintedText painted = MeasureText(widget);
        QVERIFY2(painted.contrast() >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                                           .arg(painted.text.name(), painted.background.name())
                                                           .arg(painted.contrast(), 0, 'f', 2)));
    }

    void darkDesktopStillTellsTheMenusApart()
    {
        QVERIFY(openOn(QStringLiteral("dark")));
        const QColor menu1 = MeasureText(window->Label8).text;
        const QColor menu2 = MeasureText(window->Label13).text;
        const QColor film = MeasureText(window->Label1).text;
        QVERIFY(menu1 != menu2);
        QVERIFY(menu1 != film && menu2 != film);
        QVERIFY(menu1.hslHue() == QColor(0, 128, 128).hslHue() && menu2.hslHue() == QColor(0, 0, 128).hslHue());
    }

    // The video box follows a desktop that turns light or dark while the tool runs, in both of its
    // states: its background is the new desktop's box colour, or red over the limit, and its text reads.
    void videoBoxFollowsTheDesktopBothWays_data()
    {
        QTest::addColumn<QString>("startsOn");
        QTest::addColumn<QString>("video");
        QTest::addColumn<bool>("overLimit");
        AddPaletteRows([](const QString& palette) {
            const QString other = palette == QLatin1String("dark") ? QStringLiteral("light") : QStringLiteral("dark");
            const QString name = QStringLiteral("%1, then %2, then %1: ").arg(palette, other);
            QTest::newRow(qPrintable(name + QStringLiteral("6000000"))) << palette << "6000000" << false;
            QTest::newRow(qPrintable(name + QStringLiteral("over the limit"))) << palette << "9000001" << true;
        });
    }

    void videoBoxFollowsTheDesktopBothWays()
    {
        QFETCH(QString, startsOn);
        QFETCH(QString, video);
        QFETCH(bool, overLimit);
        closeWindow();
        QVERIFY(openOn(startsOn));
        if (video != window->ComboBox3->text()) {
            QVERIFY(type(window->ComboBox3, video));
            QTest::keyClick(window->ComboBox3, Qt::Key_Return);
        }
        QCOMPARE(window->ComboBox3->text(), video);
        const QString other = startsOn == QLatin1String("dark") ? QStringLiteral("light") : QStringLiteral("dark");
        for (const QString& palette : {other, startsOn}) {
            const QPalette desktop =
                palette == QLatin1String("dark") ? morvellan::testing::DarkDesktopPalette() : desktopPalette_;
            QApplication::setPalette(desktop);
            const QColor expected = overLimit ? QColor(255, 0, 0) : desktop.color(QPalette::Base);
            QTRY_COMPARE(window->ComboBox3->lineEdit()->palette().color(QPalette::Base), expected);
            const PaintedText painted = MeasureText(window->ComboBox3);
            QCOMPARE(painted.background, expected);
            QVERIFY2(painted.contrast() >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3:1 on the %4 palette")
                                                               .arg(painted.text.name(), painted.background.name())
                                                               .arg(painted.contrast())
                                                               .arg(palette)));
        }
    }

    void lowestContrastOnEachPalette_data()
    {
        QTest::addColumn<QString>("palette");
        AddPaletteRows();
    }

    void lowestContrastOnEachPalette()
    {
        QFETCH(QString, palette);
        QVERIFY(openOn(palette));
        window->ComboBox1->lineEdit()->deselect();
        noteLowestContrast(palette);
        // on the light palette the colours are the window's own, red on silver the faintest of them
        const double resultContrast = MeasureText(window->Edit5).contrast();
        if (palette == QLatin1String("light")) {
            QCOMPARE(qRound(resultContrast * 100), qRound(Contrast(QColor(255, 0, 0), QColor(192, 192, 192)) * 100));
        } else {
            QVERIFY(resultContrast >= 4.5);
        }
    }

    void followsTheDesktopWhenItTurnsDarkAndBack()
    {
        QVERIFY(openOn(QStringLiteral("light")));
        window->ComboBox1->lineEdit()->deselect();
        const auto lowestContrast = [this] {
            double lowest = 100;
            for (const QString& name : textControls()) {
                if (QWidget* widget = control(name)) { // darkDesktopKeepsEveryTextReadable fails on a missing one
                    lowest = std::min(lowest, MeasureText(widget).contrast());
                }
            }
            return lowest;
        };
        QApplication::setPalette(morvellan::testing::DarkDesktopPalette());
        QTRY_VERIFY2(lowestContrast() >= 4.5, qPrintable(QString::number(lowestContrast())));
        QCOMPARE(MeasureText(window->Label1).background, QColor(49, 54, 59)); // the dark button face

        QApplication::setPalette(desktopPalette_);
        QTRY_COMPARE(MeasureText(window->Label8).text, QColor(0, 128, 128));
        QCOMPARE(MeasureText(window->Label8).background, desktopPalette_.color(QPalette::Button));
        QCOMPARE(MeasureText(window->Label1).text, desktopPalette_.color(QPalette::WindowText));
        QCOMPARE(MeasureText(window->Edit5).text, QColor(255, 0, 0));
        QCOMPARE(MeasureText(window->Label2).background, desktopPalette_.color(QPalette::Light));
        QCOMPARE(MeasureText(window->Bonus).text, desktopPalette_.color(QPalette::Text));
    }

    void aSwitchToLightLeavesNoDarkVariantBehind()
    {
        // started on the dark desktop; a fit above 9000000 bit/s turns the video box red, and the
        // desktop's light text, faint on red, is painted in a darker variant of it there
        QVERIFY(openOn(QStringLiteral("dark")));
        QVERIFY(type(window->ComboBox1, QStringLiteral("4"))); // 45 min
        QTest::mouseClick(window->SpeedButton2, Qt::LeftButton);
        QCOMPARE(window->ComboBox3->text(), QStringLiteral("13629934"));
        const PaintedText onDark = MeasureText(window->ComboBox3);
        QCOMPARE(onDark.background, QColor(255, 0, 0));
        QVERIFY2(onDark.contrast() >= 4.5, qPrintable(onDark.text.name()));
        QVERIFY2(onDark.text != desktopPalette_.color(QPalette::Text), qPrintable(onDark.text.name()));

        // the desktop turns light: the box shows the light desktop's own text colour on its red
        QApplication::setPalette(desktopPalette_);
        QTRY_COMPARE(MeasureText(window->ComboBox3).text, desktopPalette_.color(QPalette::Text));
        QCOMPARE(window->ComboBox3->lineEdit()->palette().color(QPalette::Text), desktopPalette_.color(QPalette::Text));
        QCOMPARE(MeasureText(window->ComboBox3).background, QColor(255, 0, 0));
    }

    void busyResultAndOverLimitVideoStayReadable_data()
    {
        QTest::addColumn<QString>("palette");
        AddPaletteRows();
    }

    void busyResultAndOverLimitVideoStayReadable()
    {
        QFETCH(QString, palette);
        QVERIFY(openOn(palette));
        // while the recompute pauses, the result box shows its busy colours, white on red
        QList<PaintedText> busy;
        probing().whilePaused = [&] { busy << MeasureText(window->Edit5); };
        QVERIFY(type(window->ComboBox1, QStringLiteral("4"))); // 45 min
        QVERIFY(!busy.isEmpty());
        // a fit above 9000000 bit/s turns the video box red
        QTest::mouseClick(window->SpeedButton2, Qt::LeftButton);
        QCOMPARE(window->ComboBox3->text(), QStringLiteral("13629934"));
        const PaintedText overLimit = MeasureText(window->ComboBox3);
        QCOMPARE(overLimit.background, QColor(255, 0, 0));
        if (palette == QLatin1String("light")) {
            QCOMPARE(busy.first().text, QColor(Qt::white));
            QCOMPARE(busy.first().background, QColor(255, 0, 0));
            QCOMPARE(overLimit.text, QApplication::palette().color(QPalette::Text));
        } else {
            QVERIFY2(busy.first().contrast() >= 4.5, qPrintable(busy.first().text.name()));
            QCOMPARE(busy.first().background, QColor(255, 0, 0));
            QVERIFY2(overLimit.contrast() >= 4.5, qPrintable(overLimit.text.name()));
        }
    }

    void pieStaysReadable_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<QString>("media");
        QTest::addColumn<QColor>("lightSector");

        // on the light palette, the sector in the window's own colours; on the dark one, readable
        AddPaletteRows([](const QString& palette) {
            const bool light = palette == QLatin1String("light");
            QTest::newRow(qPrintable(palette + QStringLiteral(", 89 %")))
                << palette << "" << (light ? QColor(Qt::black) : QColor());
            QTest::newRow(qPrintable(palette + QStringLiteral(", too much: all red")))
                << palette << "6" << (light ? QColor(255, 0, 0) : QColor());
        });
    }

    void pieStaysReadable()
    {
        QFETCH(QString, palette);
        QFETCH(QString, media);
        QFETCH(QColor, lightSector);

        QVERIFY(openOn(palette));
        const bool full = !media.isEmpty();
        if (full) {
            QVERIFY(type(window->ComboBox12, media)); // 650 MB: the pie is full, and red
            QCOMPARE(window->Gauge1->foreColour(), QColor(255, 0, 0));
            QCOMPARE(window->Gauge1->percent(), 100);
        }
        const PaintedPie pie = MeasurePie(window->Gauge1);
        if (!full) {
            QCOMPARE(pie.disc, QColor(Qt::white));
        }
        if (palette == QLatin1String("light")) {
            QCOMPARE(pie.sector, lightSector);
            QCOMPARE(pie.corner, QApplication::palette().color(QPalette::Button));
            return;
        }
        // the pie's edge against the window, and the filled part against the empty one
        QVERIFY2(Contrast(pie.outline, pie.corner) >= 4.5, qPrintable(pie.outline.name() + " on " + pie.corner.name()));
        QVERIFY2(Contrast(pie.sector, QColor(Qt::white)) >= 4.5, qPrintable(pie.sector.name()));
        if (!full) {
            QVERIFY2(Contrast(pie.disc, pie.corner) >= 4.5, qPrintable(pie.corner.name()));
        }
        qInfo("pie on the dark palette: outline %.2f:1 against the window, sector %.2f:1 against the disc",
              Contrast(pie.outline, pie.corner), Contrast(pie.sector, QColor(Qt::white)));
    }
};

MORVELLAN_GUI_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
