#pragma once

class QWidget;

// Opens the help of the form that the user works in, by its module and program; without one, the general
// help. The help system is the host's.
void AktifFormYardimGoster(QWidget* request = nullptr);
