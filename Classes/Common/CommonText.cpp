/*
 * Turns a null text from the master data into an empty string, so that callers need no null check.
 */
#include "Common/CommonText.h"

#include "Database/MDataManager/MDataTableCommonManager.h"

std::string CommonText::get(int id) {
    const char* text = MDataTableCommonManager::getInstance()->getCommonString(id);
    return text ? text : "";
}
