#pragma once
// A URL scheme whose links a page catches before they would load
// ("clickhanzi:7", "clickanswer:2"): registered before the web engine
// starts, and given a handler that refuses every request, which only makes
// the scheme known to the browser's profile.

#include <QByteArray>

class QWebEngineProfile;

namespace lumo {

// Call before the application object exists.
void RegisterLinkScheme(const QByteArray& name);
// Once per profile; a second call does nothing.
void InstallLinkScheme(QWebEngineProfile* profile, const QByteArray& name);

} // namespace lumo
