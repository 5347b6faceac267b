#pragma once

#include <QWebEngineUrlSchemeHandler>

// Serves "res:" addresses, "res://" + module file + ["/" + type] + "/" + name, from the Qt resources of
// the process: ":/res/" + module file in lower case + "/" + type + "/" + name, the name with or without
// its extension (which gives the content type). A name that is not there is served empty.
class ResourceSchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void requestStarted(QWebEngineUrlRequestJob* job) override;
};

// Registers the scheme with the engine; before the first profile is made.
void RegisterResourceScheme();
