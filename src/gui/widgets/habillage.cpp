/*
 * Builds and installs the program's look. The style-sheet template holds @name@ placeholders, and
 * FeuilleStyle swaps each one for the hex value of the matching colour constant, so the named
 * colours are defined once. AppliquerHabillage puts the Fusion style, a palette made from the same
 * colours, the finished sheet and the switch to Qt's own dialogs on the application object, so
 * widgets pick them up from there. A few shades appear both as literal hex in the sheet and as
 * QColor literals in the palette; they are not substituted and must be kept in step by hand.
 */
#include "habillage.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace Habillage {

namespace {

// @creme@, @caramel@ ... are replaced by the palette above, so the colours live in one place.
const char* const Modele = R"css(
QWidget {
    color: @encre@;
    selection-background-color: @sable@;
    selection-color: @encre@;
}
QDialog, QFileDialog, QMessageBox, QInputDialog {
    background-color: @creme@;
}
QToolTip {
    background-color: @creme@;
    color: @encre@;
    border: 1px solid @brun@;
    padding: 2px;
}

/* Text boxes */
QLineEdit, QTextEdit, QPlainTextEdit, QTextBrowser, QAbstractSpinBox, QDateEdit, QDateTimeEdit {
    background-color: @creme@;
    color: @encre@;
    border: 1px solid @caramel@;
    border-radius: 2px;
    padding: 1px 3px;
}
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QAbstractSpinBox:focus {
    border: 1px solid @brun@;
}
QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled, QAbstractSpinBox:disabled,
QComboBox:disabled {
    color: #8a7560;
    background-color: #eee2c4;
}
QLineEdit[readOnly="true"], QTextEdit[readOnly="true"], QPlainTextEdit[readOnly="true"] {
    background-color: @creme@;
}
QAbstractSpinBox::up-button, QAbstractSpinBox::down-button {
    background-color: @sable@;
    border: 1px solid @caramel@;
    width: 14px;
}
QAbstractSpinBox::up-button:hover, QAbstractSpinBox::down-button:hover {
    background-color: @caramel@;
}
QAbstractSpinBox::up-arrow {
    image: url(:/habillage/fleche_haut_brun.svg);
    width: 8px; height: 8px;
}
QAbstractSpinBox::down-arrow {
    image: url(:/habillage/fleche_bas_brun.svg);
    width: 8px; height: 8px;
}

/* Combo boxes */
QComboBox {
    background-color: @creme@;
    color: @encre@;
    border: 1px solid @caramel@;
    border-radius: 2px;
    padding: 1px 18px 1px 4px;
}
QComboBox:focus, QComboBox:on {
    border: 1px solid @brun@;
}
QComboBox::drop-down {
    subcontrol-origin: padding;
    subcontrol-position: top right;
    width: 16px;
    background-color: @caramel@;
    border-left: 1px solid @brun@;
}
QComboBox::down-arrow {
    image: url(:/habillage/fleche_bas_brun.svg);
    width: 10px; height: 10px;
}
QComboBox QAbstractItemView {
    background-color: @creme@;
    border: 1px solid @brun@;
    selection-background-color: @caramel@;
    selection-color: @encre@;
    outline: 0;
}

/* Push buttons */
QPushButton, QToolButton {
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @sable@, stop:1 @caramel@);
    color: @encre@;
    border: 1px solid @brun@;
    border-radius: 3px;
    padding: 3px 12px;
    min-height: 15px;
}
QToolButton {
    padding: 2px 4px;
}
QPushButton:hover, QToolButton:hover {
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f0d3a2, stop:1 @sable@);
}
QPushButton:pressed, QToolButton:pressed, QPushButton:checked, QToolButton:checked {
    background-color: @caramel@;
    padding-top: 4px;
    padding-bottom: 2px;
}
QPushButton:default {
    border: 2px solid @brun@;
}
QPushButton:disabled, QToolButton:disabled {
    color: #8a7560;
    background-color: #e6d3ae;
    border-color: #a88a6a;
}

/* Check boxes and radio buttons */
QCheckBox, QRadioButton {
    spacing: 5px;
    background: transparent;
}
QCheckBox::indicator, QRadioButton::indicator {
    width: 12px;
    height: 12px;
    background-color: @creme@;
    border: 1px solid @brun@;
}
QRadioButton::indicator {
    border-radius: 7px;
}
QCheckBox::indicator:hover, QRadioButton::indicator:hover {
    background-color: #fbf3de;
}
QCheckBox::indicator:checked {
    image: url(:/habillage/coche_brun.svg);
}
QRadioButton::indicator:checked {
    background-color: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5,
                                      stop:0 @brun@, stop:0.45 @brun@, stop:0.5 @creme@);
}
QCheckBox::indicator:disabled, QRadioButton::indicator:disabled {
    border-color: #a88a6a;
}

/* Lists, trees and tables */
QAbstractItemView {
    background-color: @creme@;
    alternate-background-color: #f1e0b8;
    color: @encre@;
    border: 1px solid @caramel@;
    selection-background-color: @caramel@;
    selection-color: @encre@;
    outline: 0;
}
QAbstractItemView::item:hover {
    background-color: #efd9ae;
}
QAbstractItemView::item:selected {
    background-color: @caramel@;
    color: @encre@;
}
QTableView, QTableWidget {
    gridline-color: @sable@;
}
QHeaderView {
    background-color: @caramel@;
}
QHeaderView::section {
    background-color: @caramel@;
    color: @encre@;
    border: none;
    border-right: 1px solid @sable@;
    border-bottom: 1px solid @brun@;
    padding: 2px 4px;
    font-weight: bold;
}
QTableCornerButton::section {
    background-color: @caramel@;
    border: none;
}

/* Scroll bars */
QScrollBar:vertical {
    background-color: @creme@;
    width: 17px;
    margin: 17px 0 17px 0;
    border: 1px solid @sable@;
}
QScrollBar:horizontal {
    background-color: @creme@;
    height: 17px;
    margin: 0 17px 0 17px;
    border: 1px solid @sable@;
}
QScrollBar::handle:vertical {
    background-color: @caramel@;
    border: 1px solid @brun@;
    border-radius: 3px;
    min-height: 20px;
}
QScrollBar::handle:horizontal {
    background-color: @caramel@;
    border: 1px solid @brun@;
    border-radius: 3px;
    min-width: 20px;
}
QScrollBar::handle:hover {
    background-color: @sable@;
}
QScrollBar::add-line, QScrollBar::sub-line {
    background-color: @brun@;
    border: 1px solid @brun@;
    subcontrol-origin: margin;
}
QScrollBar::add-line:vertical { height: 16px; subcontrol-position: bottom; }
QScrollBar::sub-line:vertical { height: 16px; subcontrol-position: top; }
QScrollBar::add-line:horizontal { width: 16px; subcontrol-position: right; }
QScrollBar::sub-line:horizontal { width: 16px; subcontrol-position: left; }
QScrollBar::up-arrow {
    image: url(:/habillage/fleche_haut_creme.svg);
    width: 8px; height: 8px;
}
QScrollBar::down-arrow {
    image: url(:/habillage/fleche_bas_creme.svg);
    width: 8px; height: 8px;
}
QScrollBar::left-arrow {
    image: url(:/habillage/fleche_gauche_creme.svg);
    width: 8px; height: 8px;
}
QScrollBar::right-arrow {
    image: url(:/habillage/fleche_droite_creme.svg);
    width: 8px; height: 8px;
}
QScrollBar::add-page, QScrollBar::sub-page {
    background: none;
}

/* Group boxes and tab widgets */
QGroupBox {
    background-color: @creme@;
    border: 1px solid @caramel@;
    margin-top: 18px;
    padding-top: 4px;
}
QGroupBox::title {
    subcontrol-origin: margin;
    subcontrol-position: top left;
    left: 0;
    right: 0;
    padding: 2px 6px;
    background-color: @caramel@;
    color: @encre@;
    font-weight: bold;
}
QTabWidget::pane {
    background-color: @creme@;
    border: 1px solid @caramel@;
    top: -1px;
}
QTabBar::tab {
    background-color: @sable@;
    color: @encre@;
    border: 1px solid @caramel@;
    border-bottom: none;
    padding: 3px 10px;
    margin-right: 2px;
}
QTabBar::tab:selected {
    background-color: @creme@;
    font-weight: bold;
}
QTabBar::tab:hover:!selected {
    background-color: #e6c48f;
}

/* Menus */
QMenu {
    background-color: @creme@;
    color: @encre@;
    border: 1px solid @brun@;
    padding: 2px;
}
QMenu::item {
    padding: 4px 22px 4px 20px;
    background: transparent;
}
QMenu::item:selected {
    background-color: @caramel@;
    color: @encre@;
}
QMenu::item:disabled {
    color: #a08a70;
}
QMenu::separator {
    height: 1px;
    background: @caramel@;
    margin: 3px 6px;
}
QMenuBar {
    background-color: @caramel@;
}
QMenuBar::item:selected {
    background-color: @sable@;
}

/* Misc */
QProgressBar {
    background-color: @creme@;
    border: 1px solid @brun@;
    text-align: center;
}
QProgressBar::chunk {
    background-color: @caramel@;
}
QSlider::groove:horizontal {
    height: 4px;
    background: @sable@;
    border: 1px solid @caramel@;
}
QSlider::handle:horizontal {
    background: @caramel@;
    border: 1px solid @brun@;
    width: 10px;
    margin: -5px 0;
}
QCalendarWidget QWidget#qt_calendar_navigationbar {
    background-color: @brunbarre@;
}
QCalendarWidget QToolButton {
    color: @creme@;
    background: transparent;
    border: none;
    font-weight: bold;
}
QCalendarWidget QAbstractItemView:enabled {
    background-color: @creme@;
    selection-background-color: @caramel@;
}
QFileDialog QListView, QFileDialog QTreeView {
    background-color: @creme@;
}
QSplitter::handle {
    background-color: @caramel@;
}
QStatusBar {
    background-color: @caramel@;
}

/* Film list: the tree paints its own rows and has no border */
QTreeView#Vst {
    background-color: @creme@;
    border: none;
}

/* Film sheet view: the actor list lies in the box the background draws for it */
QListWidget#lbActeurs {
    background-color: @creme@;
    border: none;
}

/* Actors window: six buttons share its bottom row, so they keep a narrow padding */
#FormActeurs QPushButton {
    padding: 3px 2px;
}
)css";

// Formats a colour as #rrggbb text with no alpha, the form the sheet expects: Creme (246, 234,
// 200) becomes #f6eac8.
QString nomCouleur(const QColor& c)
{
    return c.name(QColor::HexRgb);
}

} // namespace

// Returns the finished sheet. Each replace call swaps every occurrence of one placeholder, so a
// placeholder added to the template without its own call here would stay in the sheet as literal
// text.
QString FeuilleStyle()
{
    // The replacements below work on this fresh copy, so Modele itself is never changed and each
    // call starts from the full template.
    QString feuille = QString::fromUtf8(Modele);
    feuille.replace(QStringLiteral("@creme@"), nomCouleur(Creme));
    feuille.replace(QStringLiteral("@caramel@"), nomCouleur(Caramel));
    // Placeholders are closed by @ on both sides, so @brun@ cannot match inside @brunbarre@, and
    // the order of these calls does not change the result. Each replacement yields #rrggbb text
    // with no @ in it, so it cannot form a new placeholder.
    feuille.replace(QStringLiteral("@brunbarre@"), nomCouleur(BrunBarre));
    feuille.replace(QStringLiteral("@brun@"), nomCouleur(Brun));
    feuille.replace(QStringLiteral("@sable@"), nomCouleur(Sable));
    // The template names the text colour @encre@, while the constant is BrunEncre.
    feuille.replace(QStringLiteral("@encre@"), nomCouleur(BrunEncre));
    return feuille;
}

// Call once the application object exists and before any dialog is opened: the native-dialog
// attribute set at the end only changes dialogs created after it.
void AppliquerHabillage(QApplication& application)
{
    // QStyleFactory::create returns null when no style of that name is available. The platform's
    // default style is then kept, and the palette and sheet below are still applied. The
    // application takes ownership of the style it is given.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        application.setStyle(fusion);

    // Set after the style, because switching the application style puts the palette back to the
    // style's or the system's defaults. The palette colours whatever the sheet does not reach,
    // such as widgets that paint themselves from palette roles.
    QPalette palette;
    palette.setColor(QPalette::Window, Creme);
    palette.setColor(QPalette::WindowText, BrunEncre);
    palette.setColor(QPalette::Base, Creme);
    // Same shade as the sheet's alternate-background-color #f1e0b8 (241 = 0xf1, 224 = 0xe0, 184 =
    // 0xb8). It has no named constant, so it is written out in both places.
    palette.setColor(QPalette::AlternateBase, QColor(241, 224, 184));
    palette.setColor(QPalette::Text, BrunEncre);
    palette.setColor(QPalette::Button, Sable);
    palette.setColor(QPalette::ButtonText, BrunEncre);
    palette.setColor(QPalette::Highlight, Caramel);
    palette.setColor(QPalette::HighlightedText, BrunEncre);
    palette.setColor(QPalette::ToolTipBase, Creme);
    palette.setColor(QPalette::ToolTipText, BrunEncre);
    palette.setColor(QPalette::Link, Brun);
    palette.setColor(QPalette::Dark, Brun);
    palette.setColor(QPalette::Mid, Caramel);
    // Same shade as the sheet's indicator hover colour #fbf3de.
    palette.setColor(QPalette::Light, QColor(251, 243, 222));
    // The two-argument calls above set a role in every colour group, Disabled included. These
    // three calls come after them, so they override only the Disabled group. The colour (138, 117,
    // 96) is the sheet's #8a7560, so disabled text drawn from the palette matches disabled text
    // drawn from the sheet.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(138, 117, 96));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(138, 117, 96));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(138, 117, 96));
    // Installed before the sheet. The sheet then wins wherever one of its rules applies.
    application.setPalette(palette);

    application.setStyleSheet(FeuilleStyle());
    // With native dialogs off, file dialogs and message boxes are built from Qt widgets and so
    // take the sheet's dialog rules.
    application.setAttribute(Qt::AA_DontUseNativeDialogs);
}

} // namespace Habillage
