#include "desktop/calendar.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QMenu>
#include <QWidgetAction>

namespace buydesk {

void open_calendar(QLineEdit& field, std::function<void(std::string)> chosen) {
    auto* popup = new QMenu{&field};
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setContentsMargins(1, 1, 1, 1);
    auto* calendar = new QCalendarWidget;
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setSelectedDate(QDate::fromString(field.text(), Qt::ISODate));
    auto* holder = new QWidgetAction{popup};
    holder->setDefaultWidget(calendar);
    popup->addAction(holder);

    const auto pick = [popup, chosen = std::move(chosen)](QDate day) {
        popup->close();
        chosen(day.toString(Qt::ISODate).toStdString());
    };
    QObject::connect(calendar, &QCalendarWidget::clicked, &field, pick);
    QObject::connect(calendar, &QCalendarWidget::activated, &field, pick);
    popup->popup(field.mapToGlobal(field.rect().bottomLeft()));
    calendar->setFocus();
}

}  // namespace buydesk
