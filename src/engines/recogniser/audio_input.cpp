#include "audio_input.h"

#include "core/text_decode.h"
#include "engines/audio_in/pulse_capture.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

namespace lumo {

namespace {

constexpr int kSampleRate = 16000;
// Ten seconds: decoders that fall behind for a moment lose nothing.
constexpr qsizetype kKeptSamples = kSampleRate * 10;

} // namespace

QByteArray RecordingSamples(const QByteArray& file, QString* error)
{
    if (!file.startsWith("RIFF") || file.size() < 12 || file.mid(8, 4) != "WAVE")
        return file;
    qsizetype at = 12;
    bool formatSeen = false;
    while (at + 8 <= file.size()) {
        const QByteArray id = file.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(file.constData() + at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= file.size()) {
            const char* f = file.constData() + body;
            const auto format = qFromLittleEndian<quint16>(f);
            const auto channels = qFromLittleEndian<quint16>(f + 2);
            const auto rate = qFromLittleEndian<quint32>(f + 4);
            const auto bits = qFromLittleEndian<quint16>(f + 14);
            if (format != 1 || channels != 1 || rate != kSampleRate || bits != 16) {
                *error = QStringLiteral("the recording must be 16 kHz mono 16-bit PCM");
                return {};
            }
            formatSeen = true;
        } else if (id == "data") {
            if (!formatSeen) {
                *error = QStringLiteral("the recording has no format before its samples");
                return {};
            }
            return file.mid(body, std::min<qsizetype>(size, file.size() - body));
        }
        at = body + size + (size & 1);
    }
    *error = QStringLiteral("the recording has no samples");
    return {};
}

MicrophoneInput::MicrophoneInput()
    : capture_(std::make_unique<PulseCapture>(QByteArray(), kSampleRate, "LumoHanZi recogniser", kKeptSamples)),
      ok_(capture_->start())
{
}

MicrophoneInput::~MicrophoneInput() = default;

int MicrophoneInput::read(qint16* samples, int max)
{
    const int n = capture_->take(samples, max);
    return n == 0 && capture_->failed() ? -1 : n;
}

RecordingInput::RecordingInput(const QString& path)
{
    QString why;
    const auto bytes = readFileLimited(path, kLongestRecordingBytes, &why);
    if (!bytes) {
        error_ = QStringLiteral("cannot open the recording %1: %2").arg(path, why);
        return;
    }
    data_ = RecordingSamples(*bytes, &error_);
    ok_ = error_.isEmpty();
}

int RecordingInput::read(qint16* samples, int max)
{
    const qsizetype left = (data_.size() - at_) / 2;
    if (left <= 0)
        return -1;
    const int n = static_cast<int>(std::min<qsizetype>(left, max));
    std::memcpy(samples, data_.constData() + at_, static_cast<size_t>(n) * 2);
    at_ += qsizetype(n) * 2;
    return n;
}

} // namespace lumo
