// The About window (Taboutme): the program's name and version, its makers,
// and the pictures and addresses that open the makers' web pages in the
// browser. The main window makes it the first time it is to be shown and
// keeps it from then on; it is shown without being modal, and OK or the close
// box only hide it.
#pragma once

#include <QWidget>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;

namespace quorelix {

class ClickableLabel;

class Taboutme : public QWidget {
    Q_OBJECT
public:
    explicit Taboutme(QWidget* parent = nullptr);

    // Shows the window (centred on the screen the first time) and brings it to
    // the front; while it is shown this only brings it to the front.
    void showAndRaise();

    // Event operations.
    void about_okClick();  // hides the window
    void Image3Click();    // opens address A (Image1, Image3, Label6)
    void Label1Click();    // opens address B
    void Image2Click();    // opens address C

    // Controls, under their documented names.
    QWidget* Panel1 = nullptr;
    QLabel* l_name = nullptr;
    QLabel* l_prgm = nullptr;
    QLabel* l_rights = nullptr;
    QLabel* Label2 = nullptr;
    ClickableLabel* Image1 = nullptr;
    ClickableLabel* Label6 = nullptr;
    ClickableLabel* Image3 = nullptr;
    QLabel* l_institution = nullptr;
    QLabel* l_faculty = nullptr;
    QLabel* l_department = nullptr;
    ClickableLabel* Label1 = nullptr;
    ClickableLabel* Image2 = nullptr;
    QPushButton* about_ok = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Connect();
    // Widens each text label whose text needs more room than its place, once,
    // when the window is first shown: measuring the texts loads their fonts.
    void FitTexts();
    // Decodes the pictures the first time the window is shown: the JPEG
    // reader is a plugin, and loading it at start would slow the main
    // window's first paint for a window that may never be opened.
    void DecodePictures();

    std::vector<std::pair<ClickableLabel*, const char*>> undecoded_;  // picture, resource

    bool textsFitted_ = false;
    bool placed_ = false;  // centred once; later shows keep the user's place
};

}  // namespace quorelix
