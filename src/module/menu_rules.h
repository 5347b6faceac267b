#pragma once

struct TMenuItem;

// Shows and hides the stock menu's items by the company's settings. The user's rights come first.
void ApplyMenuRules(TMenuItem& menu);

// What a program asks for beyond an enabled menu item. A refusal that has a reason has been shown.
bool MayStartProgram(int program);

// Whether the company keeps its books in a form that is revalued.
bool MenuAyarla();
