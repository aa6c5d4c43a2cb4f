/*
 * Declares a custom URL scheme to the web engine and gives a profile a handler that fails each
 * request for it.
 */
#include "uikit/link_scheme.h"

#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace lumo {

namespace {
class RefusingHandler final : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override { job->fail(QWebEngineUrlRequestJob::RequestDenied); }
};
} // namespace

void RegisterLinkScheme(const QByteArray& name)
{
    QWebEngineUrlScheme scheme(name);
    // Path syntax has no host or port: whatever follows the colon is the path, as the 7 in
    // "clickhanzi:7".
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

void InstallLinkScheme(QWebEngineProfile* profile, const QByteArray& name)
{
    // The profile is the handler's parent and deletes it with itself.
    if (!profile->urlSchemeHandler(name))
        profile->installUrlSchemeHandler(name, new RefusingHandler(profile));
}

} // namespace lumo
