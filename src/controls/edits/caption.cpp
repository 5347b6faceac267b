/*
 * Turns message numbers into texts, using a thread-local module number that CaptionModuleScope
 * replaces and puts back.
 */
#include "controls/edits/caption.h"

#include <utility>

#include "core/baselib/messages.h"

namespace {

thread_local int caption_module = kCurrentModule;

}  // namespace

// The text is fetched at once, so the scope must be alive when the caption is made, not when it is
// shown.
Caption::Caption(int number) : text_(GetModulMessageText(number, caption_module)), number_(number) {}

QString Msg(int module, int number) { return GetModulMessageText(number, module); }

CaptionModuleScope::CaptionModuleScope(int module) : previous_(std::exchange(caption_module, module)) {}

CaptionModuleScope::~CaptionModuleScope() { caption_module = previous_; }

int CaptionModuleScope::Current() { return caption_module; }
