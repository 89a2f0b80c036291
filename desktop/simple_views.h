/*
 * Adapts runtime controls to Qt widgets: each view here holds a reference to one control and to
 * the widget that shows it. WindowFrame calls sync() on its views after a gesture or a change in
 * the window, to bring the widgets up to date with the controls. Some views answer keys as well.
 */
#pragma once

#include "desktop/control_view.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace buydesk {

class ButtonView : public ControlView {
public:
    ButtonView(WindowFrame& frame, Button& button);
    void sync() override;
    // True means that the key is used up: WindowFrame then tries neither its own meanings for it
    // nor the other views, and the focused widget does not receive it.
    bool handle_key(Key key) override;

private:
    Button& button_;
    QPushButton& widget_;
};

class TrackbarView : public ControlView {
public:
    TrackbarView(WindowFrame& frame, Trackbar& trackbar);
    void sync() override;

private:
    void show_count(int position);

    Trackbar& trackbar_;
    QSlider& slider_;
    QLabel& count_;
};

class LabelView : public ControlView {
public:
    LabelView(WindowFrame& frame, Label& label);
    void sync() override;

private:
    Label& label_;
    QLabel& widget_;
};

class TextBoxView : public ControlView {
public:
    TextBoxView(WindowFrame& frame, TextBox& box);
    void sync() override;

private:
    TextBox& box_;
    QLineEdit& widget_;
};

class DropDownListView : public ControlView {
public:
    DropDownListView(WindowFrame& frame, DropDownList& list);
    void sync() override;

private:
    DropDownList& list_;
    QComboBox& widget_;
};

class RadioButtonView : public ControlView {
public:
    RadioButtonView(WindowFrame& frame, RadioButton& radio);
    void sync() override;
    bool handle_key(Key key) override;

private:
    RadioButton& radio_;
    QRadioButton& widget_;
};

class DatePickerView : public ControlView {
public:
    DatePickerView(WindowFrame& frame, DatePicker& picker);
    void sync() override;
    bool handle_key(Key key) override;

private:
    void drop_down();

    DatePicker& picker_;
    QLineEdit& widget_;
};

}  // namespace buydesk
