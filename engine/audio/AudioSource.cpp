/*
 * Forwards each request on a source to the static audio system, ignoring Play and PlayOneShot
 * while the source is inactive or disabled; enabling registers the source, and disabling or
 * destroying it unregisters it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

// Unregistering twice is harmless, so an earlier OnDisable does not matter.
AudioSource::~AudioSource() { AudioSystem::Unregister(*this); }

void AudioSource::OnEnable() {
    AudioSystem::Register(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { AudioSystem::Unregister(*this); }

void AudioSource::Play() {
    if (isActiveAndEnabled()) AudioSystem::Play(*this);
}

void AudioSource::Pause() {
    if (playing_) AudioSystem::SetPaused(*this, true);
}

void AudioSource::UnPause() {
    if (playing_) AudioSystem::SetPaused(*this, false);
}

void AudioSource::Stop() { AudioSystem::Stop(*this); }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (isActiveAndEnabled()) AudioSystem::PlayOneShot(*this, std::move(oneShot), volumeScale);
}

void AudioSource::SetTime(float seconds) { AudioSystem::Seek(*this, seconds); }

}  // namespace engine
