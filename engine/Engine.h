// Engine: the index of our engine, the file a newcomer reads first. Each line below is one service
// the game (game/) and the packages (packages/) may use, grouped by module, with what it is for.
// Code includes the one header it needs, not this file. scripts/check-layers holds the index true:
// a game or package file that includes an engine header not listed here is refused, so a service
// the game starts to use gets its line here first.
//
// The scenes (scenes/) and the app (app/) also use the engine's frame systems and the platform;
// they are listed at the end. Everything after "Inside the engine only" is the engine's own: no
// file above engine/ may include it (tests/ and bench/ may).
#pragma once

// core: objects, scenes and the frame
#include "engine/core/GameObject.h"     // a named, tagged node of a scene: transform, components, children
#include "engine/core/Object.h"         // the base of objects and components: name, Destroy, DontDestroyOnLoad
#include "engine/core/Component.h"      // a piece of an object; Behaviour adds enabled and Update calls
#include "engine/core/Behaviour.h"      // the base of game components: Awake, Start, Update, coroutines
#include "engine/core/Transform.h"      // position, rotation, scale and the parent/child hierarchy
#include "engine/core/Coroutine.h"      // timed resumable routines (WaitForSeconds, co_await a load)
#include "engine/core/WeakRef.h"        // a reference that reads as null once its object is gone
#include "engine/core/Time.h"           // the clocks: deltaTime, time, timeScale, frameCount
#include "engine/core/SceneManager.h"   // scenes by name; LoadScene switches at the end of the frame
#include "engine/core/Runtime.h"        // the frame loop's phases, where a package hooks a system in
#include "engine/core/Debug.h"          // the log: Log, LogWarning, LogError

// math: glm vectors and quaternions, with the game's helpers
#include "engine/math/Types.h"          // Vector2, Vector3, Quaternion and the axes
#include "engine/math/Scalar.h"         // clamping, blending, angles in degrees, rounding
#include "engine/math/Vector.h"         // moving toward a point, distances
#include "engine/math/Rotation.h"       // turning toward a rotation at a bounded rate, Euler angles

// physics: the fixed step, contacts, triggers and ray queries
#include "engine/physics/Rigidbody.h"   // makes an object a moving body of the physics step
#include "engine/physics/Collider.h"    // the base of the volumes; trigger or solid
#include "engine/physics/BoxCollider.h"      // a box volume
#include "engine/physics/CapsuleCollider.h"  // a capsule volume (characters)
#include "engine/physics/SphereCollider.h"   // a ball volume
#include "engine/physics/Physics.h"     // gravity and the queries: Raycast, OverlapBox
#include "engine/physics/RaycastHit.h"  // where a ray met a collider

// animation
#include "engine/animation/Animator.h"            // plays a state machine on a character, by parameters
#include "engine/animation/AnimatorController.h"  // the state machine: states, transitions, poses
#include "engine/animation/Animation.h"           // a keyframe player for one object's own transform

// audio
#include "engine/audio/AudioSource.h"    // plays a clip (or one-shots) on its object
#include "engine/audio/AudioListener.h"  // the object that hears; the master volume goes through it
#include "engine/audio/AudioClip.h"      // a sound in memory or streamed from a file
#include "engine/audio/AudioType.h"      // the encoding a loaded file holds (mp3)
#include "engine/audio/SynthClips.h"     // every sound of the game, synthesised at start-up

// input
#include "engine/input/Input.h"  // keys, pointers, touches and the held axes of one frame

// ui: canvases of controls over the 3D view
#include "engine/ui/Canvas.h"         // the root of a screen overlay, scaled from a reference size
#include "engine/ui/RectTransform.h"  // where a UI object sits in its parent: anchors, pivot, size
#include "engine/ui/UiRect.h"         // a rectangle in screen pixels, origin bottom-left
#include "engine/ui/Image.h"          // a sprite or a flat, optionally rounded panel
#include "engine/ui/Text.h"           // a label
#include "engine/ui/Button.h"         // onClick; onPointerDown/Up for hold buttons
#include "engine/ui/UiEvent.h"        // a list of listeners to call: the controls' events, and others like them
#include "engine/ui/Selectable.h"     // what the controls share: interactable, colour tints
#include "engine/ui/Toggle.h"         // an on/off control
#include "engine/ui/ToggleGroup.h"    // makes toggles exclusive
#include "engine/ui/Slider.h"         // a value dragged between a minimum and a maximum
#include "engine/ui/InputField.h"     // a single-line text entry
#include "engine/ui/RectMask.h"       // clips descendants to a rectangle (scrolling lists)
#include "engine/ui/EventSystem.h"    // the run's pointer-to-control dispatch and canvas layout
#include "engine/ui/GamepadNavigation.h"  // the d-pad's focus among the controls, A presses it

// render: what the cameras see
#include "engine/render/Camera.h"         // a view into the scene, on screen or into a texture
#include "engine/render/Light.h"          // the sun and the ambient light
#include "engine/render/Mesh.h"           // triangles with one flat colour; the primitives
#include "engine/render/MeshRenderer.h"   // draws a mesh at its object
#include "engine/render/Room.h"           // walls that hide the world beyond them but for a doorway
#include "engine/render/Texture2D.h"      // a picture on the CPU, read from or written to PNG/JPEG
#include "engine/render/Sprite.h"         // a rectangle of a texture, what an Image shows
#include "engine/render/RenderTexture.h"  // an off-screen target a camera draws into (selfies)
#include "engine/render/Rect.h"           // a rectangle in pixels or in viewport units

// prefs and system: what is kept, and the device
#include "engine/prefs/PlayerPrefs.h"    // the saved key-value store (cash, levels, the profile)
#include "engine/system/Application.h"   // the data folder, opening an address, quit and pause
#include "engine/system/Settings.h"      // settings.toml and the --settings file over the defaults

// io: files off the frame
#include "engine/io/FileLoader.h"  // reads a file:// address on a worker thread into an audio clip
#include "engine/io/FileWalker.h"  // lists the files below a folder a few at a time

// automation: the scripts' hands and eyes
#include "engine/automation/ScriptRunner.h"  // registers a script command or expectation
#include "engine/automation/ObjectLookup.h"  // finds the object a script names by PATH
#include "engine/automation/StateDump.h"     // the game's state as JSON (`dump`, --dump-state)

// For the scenes and the app: the frame systems (installed in scenes/FrameSystems.cpp) and the
// platform the loop runs on.
#include "engine/animation/AnimatorSystem.h"   // advances every Animator and Animation
#include "engine/audio/AudioSystem.h"          // the sound service: play heads, one-shots, device
#include "engine/render/SceneRenderer.h"       // cameras, meshes and the light into a RenderFrame
#include "engine/render/RenderFrame.h"         // one frame's drawing as plain data
#include "engine/ui/UiRenderer.h"              // the canvases into the frame's UI draw list
#include "engine/platform/GameLoop.h"          // runs frames headless, offscreen or in a window
#include "engine/platform/RenderSettings.h"    // render.api and render.msaa into the loop's options
#include "engine/automation/RunRecording.h"    // --record and --replay of a run's input

// Inside the engine only (scripts/check-layers refuses these above engine/; a folder covers all
// its headers):
// engine-internal: engine/core/World.h             the store of live objects, behaviours, scenes
// engine-internal: engine/gl/                      the OpenGL renderer
// engine-internal: engine/window/                  the SDL window and its events
// engine-internal: engine/text/                    FreeType faces and text layout, for the renderer
// engine-internal: engine/io/Mp3File.h             the mpg123 decoder
// engine-internal: engine/io/Mp3SampleStream.h     frames decoded from an mp3 as they are asked for
// engine-internal: engine/render/ImageCodec.h      PNG and JPEG codecs
// engine-internal: engine/render/RenderBackend.h   what draws a RenderFrame
// engine-internal: engine/render/NullRenderer.h    the headless backend
// engine-internal: engine/render/UiTurn.h          a UI entry's turn, for the drawers
// engine-internal: engine/audio/AudioDevice.h      the SDL sound device
// engine-internal: engine/audio/Mixer.h            sums the voices for the device
// engine-internal: engine/audio/Synthesizer.h      the instrument SynthClips plays
// engine-internal: engine/audio/SampleStream.h     the readers of a clip's frames
// engine-internal: engine/audio/PcmSampleStream.h
// engine-internal: engine/audio/SampleRing.h       the decoder thread's rings
// engine-internal: engine/audio/SpscQueue.h
// engine-internal: engine/audio/StreamDecoder.h
// engine-internal: engine/audio/StreamFeed.h
// engine-internal: engine/physics/PhysicsWorld.h   the live bodies and colliders of the step
// engine-internal: engine/physics/ColliderShape.h  shapes in world space and their geometry
// engine-internal: engine/physics/ShapeGeometry.h
// engine-internal: engine/prefs/PrefsDatabase.h    the SQLite file behind PlayerPrefs
// engine-internal: engine/prefs/BrokenStore.h
// engine-internal: engine/ui/UiLayout.h            the layout pass the UI shares
// engine-internal: engine/input/InputFeedListener.h  told of every input fed (recordings)
// engine-internal: engine/automation/ScriptParser.h  the script language itself
// engine-internal: engine/automation/ScriptBlocks.h
// engine-internal: engine/automation/BasicCommands.h  the engine's own script commands
// engine-internal: engine/automation/UiCommands.h
// engine-internal: engine/automation/PlaceExpectations.h
// engine-internal: engine/platform/FrameHost.h     the hosts the loop runs on
// engine-internal: engine/platform/ScreenshotCommand.h
// engine-internal: engine/platform/ResetForTests.h the engine's statics back to a fresh process (tests)
