/*
 * Ties PartsPopupWebView to the CustomClassReader template and gives the reader its name.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/Common/PartsPopupWebView.h"

class PartsPopupWebViewReader : public CustomClassReader<PartsPopupWebViewReader, PartsPopupWebView> {
public:
    static constexpr const char* kReaderName = "PartsPopupWebViewReader";
};
