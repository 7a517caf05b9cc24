// Tones are generated as 16-bit mono PCM and played through one audio sink that deletes itself
// when the buffer has run out.
#include "gui/DoneSignal.h"

#include <QApplication>
#include <QByteArray>
#include <cmath>
#include <cstdint>

#ifdef QUARNEX_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#endif

namespace qx::ui {

namespace {

#ifdef QUARNEX_HAVE_MULTIMEDIA
// Concatenates tones of 440, 550, 660 and 880 Hz lasting 150, 150, 150 and 500 ms, with no gaps
// between them. At 22050 Hz the first tone is 22050 * 150 / 1000 = 3307 samples, and each ramp is
// 22050 / 200 = 110 samples.
QByteArray toneSequence(int sampleRate) {
  struct Tone {
    double hz;
    int ms;
  };
  const Tone tones[] = {{440, 150}, {550, 150}, {660, 150}, {880, 500}};
  QByteArray pcm;
  for (const Tone& t : tones) {
    const int n = sampleRate * t.ms / 1000;
    const int fade = sampleRate / 200;  // 5 ms ramps keep the tone edges from clicking
    for (int i = 0; i < n; ++i) {
      double gain = 0.35;
      if (i < fade) gain *= double(i) / fade;
      // n - i is 1 at the last sample, so the final sample is scaled by 1/fade rather than
      // reaching zero.
      if (n - i < fade) gain *= double(n - i) / fade;
      const double v = gain * std::sin(2.0 * M_PI * t.hz * i / sampleRate);
      // With gain at most 0.35, the scaled value stays well inside the int16 range. The bytes are
      // appended in the machine's own order, as the Int16 format expects.
      const auto s = static_cast<std::int16_t>(std::lround(v * 32767.0));
      pcm.append(reinterpret_cast<const char*>(&s), sizeof s);
    }
  }
  return pcm;
}
#endif

}  // namespace

void PlayDoneSignal() {
  // The system beep always sounds. The tones follow only when a default output exists and supports
  // 22050 Hz mono Int16.
  QApplication::beep();
#ifdef QUARNEX_HAVE_MULTIMEDIA
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return;
  QAudioFormat format;
  format.setSampleRate(22050);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  if (!device.isFormatSupported(format)) return;

  auto* sink = new QAudioSink(device, format, qApp);
  // The buffer is parented to the sink, so the sink's deleteLater removes both.
  auto* buffer = new QBuffer(sink);
  buffer->setData(toneSequence(format.sampleRate()));
  buffer->open(QIODevice::ReadOnly);
  QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink](QAudio::State state) {
    if (state == QAudio::IdleState || state == QAudio::StoppedState) {
      // Disconnecting first keeps stop() from emitting StoppedState back into this handler and
      // scheduling a second delete.
      QObject::disconnect(sink, &QAudioSink::stateChanged, nullptr, nullptr);
      sink->stop();
      sink->deleteLater();
    }
  });
  sink->start(buffer);
#endif
}

}  // namespace qx::ui
