/*
 * Stores the shared message record on the view and logs it.
 */
#include "ui/MessagePanelView.h"

#include "ui/PrintLog.h"

void MessagePanelView::SetData(std::shared_ptr<PanelMessageDto> record) {
    PanelMessageData = std::move(record);
    PrintLog::Log("data set");
}
