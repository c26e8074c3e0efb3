#include "Database/MDataManager/MDataTableCommonManager.h"

#include "Database/MDataManager/MDataLookup.h"

void MDataTableCommonManager::initVectors() {
    params_.clear();
    strings_.clear();
    MDataCommonParam::selectCommonParam(params_);
    MDataCommonString::selectCommonString(strings_);
}

float MDataTableCommonManager::getCommonParam(kParamId id) const {
    const MData::CommonParam* param = MDataLookup::findById(params_, id);
    return param ? param->value : 0.0f;
}

const char* MDataTableCommonManager::getCommonString(kStringId id) const {
    const MData::CommonString* text = MDataLookup::findById(strings_, id);
    return text ? text->text.c_str() : nullptr;
}
