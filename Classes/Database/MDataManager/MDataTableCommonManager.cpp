/*
 * Loads the parameters and texts, then indexes both by id so that lookups need no scan.
 */
#include "Database/MDataManager/MDataTableCommonManager.h"

void MDataTableCommonManager::initVectors() {
    params_.clear();
    strings_.clear();
    MDataCommonParam::selectCommonParam(params_);
    MDataCommonString::selectCommonString(strings_);
    // The indexes store row positions, so they can only be built once the vectors are filled.
    paramIndex_.build(params_);
    stringIndex_.build(strings_);
}

float MDataTableCommonManager::getCommonParam(kParamId id) const {
    const MData::CommonParam* param = paramIndex_.find(params_, id);
    return param ? param->value : 0.0f;
}

const char* MDataTableCommonManager::getCommonString(kStringId id) const {
    const MData::CommonString* text = stringIndex_.find(strings_, id);
    return text ? text->text.c_str() : nullptr;
}
