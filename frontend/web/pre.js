// The page's side of the game, run before the module starts (emcc --pre-js): the URL's query as
// the command line, the store's folder on IndexedDB and its flushes, the browser's back action as
// the back key, full screen and sound on the first gesture, and the page's messages.
(function () {
  'use strict';
  const query = new URLSearchParams(location.search);
  const page = {};
  Module.cricketPage = page;

  // ---- the query as the command line: ?seed=7&autopilot=1&mute=1 ----
  const flags = { autopilot: '--autopilot', mute: '--mute' };
  const values = {
    seed: '--seed', overs: '--overs', difficulty: '--difficulty', team: '--team',
    opponent: '--opponent', stadium: '--stadium', 'match-type': '--match-type', skill: '--skill',
    'ad-unit': '--ad-unit', challenge: '--challenge',
    'pilot-home': '--pilot-home', 'pilot-restart': '--pilot-restart',
  };
  const args = [];
  // (Plain ES2015 here: the optimiser of emcc 3.1.6 mangles destructuring.)
  query.forEach((value, key) => {
    if (key in flags) {
      if (value !== '0' && value !== 'false') args.push(flags[key]);
    } else if (key in values) {
      args.push(values[key], value);
    }
  });
  Module.arguments = args;

  // ---- a shared match: its recording after '#' in the address ----
  // A link carries the recording deflated (CRR2z., or CRR1z. from an older game); the browser's
  // own inflate unpacks it into a file the game plays as `--replay FILE` (CRR2., CRR1.). Whatever
  // is wrong with it the game says, in one line.
  const REPLAY_FILE = '/shared-replay.txt';
  const B64 = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';
  function fromB64(text) {
    const out = [];
    let v = 0, bits = 0;
    for (let i = 0; i < text.length; i++) {
      const d = B64.indexOf(text[i]);
      if (d < 0) throw new Error('not base64url');
      v = ((v << 6) | d) & 0xffffff;
      bits += 6;
      if (bits >= 8) {
        bits -= 8;
        out.push((v >> bits) & 0xff);
      }
    }
    return new Uint8Array(out);
  }
  function toB64(bytes) {
    let out = '', v = 0, bits = 0;
    for (let i = 0; i < bytes.length; i++) {
      v = ((v << 8) | bytes[i]) & 0xffffff;
      bits += 8;
      while (bits >= 6) {
        bits -= 6;
        out += B64[(v >> bits) & 63];
      }
    }
    if (bits > 0) out += B64[(v << (6 - bits)) & 63];
    return out;
  }
  async function unpack(text) {
    const prefix = /^CRR(\d+)z\./.exec(text);
    if (!prefix) return text;
    const packed = fromB64(text.slice(prefix[0].length));
    let k = 0;
    while (k < packed.length && packed[k] & 0x80) k++;
    const stream = new Blob([packed.slice(k + 1)]).stream().pipeThrough(new DecompressionStream('deflate'));
    return 'CRR' + prefix[1] + '.' + toB64(new Uint8Array(await new Response(stream).arrayBuffer()));
  }
  async function pack(text) {
    const version = /^CRR(\d+)\./.exec(text);
    const raw = fromB64(text.slice(version[0].length));
    const stream = new Blob([raw]).stream().pipeThrough(new CompressionStream('deflate'));
    const deflated = new Uint8Array(await new Response(stream).arrayBuffer());
    const size = [];
    for (let n = raw.length; ; n = Math.floor(n / 128)) {
      if (n < 128) { size.push(n); break; }
      size.push((n % 128) | 0x80);
    }
    const all = new Uint8Array(size.length + deflated.length);
    all.set(size);
    all.set(deflated, size.length);
    return 'CRR' + version[1] + 'z.' + toB64(all);
  }
  const shared = location.hash.length > 1 ? decodeURIComponent(location.hash.slice(1)) : '';
  if (shared) {
    args.push('--replay', REPLAY_FILE);
    Module.preRun = (Module.preRun || []).concat([function () {
      addRunDependency('cricket-replay');
      unpack(shared).catch(() => 'damaged').then((text) => {
        FS.writeFile(REPLAY_FILE, text);
        removeRunDependency('cricket-replay');
      });
    }]);
  }
  // SHARE on a recorded match: 0 the share sheet took the link, 1 it went to the clipboard, 2
  // neither can be done here. The link is kept for the test as page.sharedLink.
  page.shareReplay = (text) => {
    const canShare = !!navigator.share, canCopy = !!(navigator.clipboard && navigator.clipboard.writeText);
    if (typeof CompressionStream === 'undefined' || (!canShare && !canCopy)) return 2;
    pack(text).then((packed) => {
      const url = location.origin + location.pathname + '#' + packed;
      page.sharedLink = url;
      if (canShare) navigator.share({ url: url }).catch(() => {});
      else navigator.clipboard.writeText(url).catch(() => {});
    });
    return canShare ? 0 : 1;
  };

  const ready = () => Module.calledRun === true;
  // What the game writes to stderr is a fault a player should see (the engine's error lines,
  // once each; the game's own log stays quiet): an error in the console, not a warning.
  Module.printErr = (text) => console.error(text);

  // ---- the store: SQLite's files in a folder kept in IndexedDB ----
  // The folder is read from IndexedDB before main opens the store. Afterwards it is written back
  // at most about once a second when its files changed, and at once when the page is hidden or
  // closed. One write-back is one IndexedDB transaction, opened and filled in the task that asks
  // for it (a closing page does not live to hear the answers of a read before a write), in the
  // entries the folder's first read takes; so a closed tab keeps what the page held as it went,
  // and a killed browser keeps the last write-back whole and loses only what changed after it.
  const STORE = '/store';
  const FILES = 'FILE_DATA';  // the folder's object store in IndexedDB
  let storeSaved = true;
  let flushedStamp = '', sentStamp = '', inFlight = 0;
  let written = new Set();  // the files the last write-back held: one gone since is deleted
  page.flushes = 0;
  page.lastFlushMs = 0;

  function storeStamp() {
    let stamp = '';
    try {
      for (const name of FS.readdir(STORE)) {
        if (name === '.' || name === '..') continue;
        const st = FS.stat(STORE + '/' + name);
        stamp += name + ':' + st.mtime.getTime() + ':' + st.size + ';';
      }
    } catch (e) {
      return flushedStamp;
    }
    return stamp;
  }

  function cannotSave(why) {
    if (!storeSaved) return;
    storeSaved = false;
    console.warn('cricket: progress cannot be saved in this browser (' + why + '); it lasts until the page closes');
  }

  function flush() {
    if (!storeSaved || !ready()) return;
    const stamp = storeStamp();
    const db = IDBFS.dbs[STORE];
    if (stamp === flushedStamp || stamp === sentStamp || !db) return;
    const started = performance.now();
    let tx;
    try {
      tx = db.transaction([FILES], 'readwrite');
      const files = tx.objectStore(FILES);
      const now = new Set();
      for (const name of FS.readdir(STORE)) {
        const path = STORE + '/' + name;
        const st = FS.stat(path);
        if (!FS.isFile(st.mode)) continue;
        files.put({ timestamp: st.mtime, mode: st.mode, contents: FS.readFile(path) }, path);
        now.add(path);
      }
      for (const path of written) if (!now.has(path)) files.delete(path);
      written = now;
      if (tx.commit) tx.commit();  // sent now, not when this task ends
    } catch (e) {
      cannotSave(e);
      return;
    }
    sentStamp = stamp;
    inFlight++;
    // Write-backs complete in the order they were sent: each one is the newest so far.
    tx.oncomplete = () => {
      inFlight--;
      flushedStamp = stamp;
      page.flushes++;
      page.lastFlushMs = performance.now() - started;
    };
    tx.onabort = () => {
      inFlight--;
      sentStamp = '';
      cannotSave(tx.error || 'the write was aborted');
    };
  }
  page.flush = flush;
  // Whether everything the store's files hold has been written back.
  page.saved = () => inFlight === 0 && storeStamp() === flushedStamp;
  // The bytes a write-back sends: every file of the folder.
  page.storeBytes = () => {
    let bytes = 0;
    for (const name of FS.readdir(STORE)) {
      const st = FS.stat(STORE + '/' + name);
      if (FS.isFile(st.mode)) bytes += st.size;
    }
    return bytes;
  };

  Module.preRun = (Module.preRun || []).concat([function () {
    page.compiledAt = performance.now();  // the module is instantiated; the store is read next
    FS.mkdir(STORE);
    FS.mount(IDBFS, {}, STORE);
    addRunDependency('cricket-store');
    FS.syncfs(true, (err) => {
      if (err) {
        storeSaved = false;
        console.warn('cricket: no stored progress can be read in this browser (' + err + '); playing from memory');
      }
      flushedStamp = storeStamp();
      try {
        for (const name of FS.readdir(STORE)) if (FS.isFile(FS.stat(STORE + '/' + name).mode)) written.add(STORE + '/' + name);
      } catch (e) {
        // nothing read
      }
      page.storeReadAt = performance.now();
      removeRunDependency('cricket-store');
    });
  }]);
  setInterval(flush, 1000);
  addEventListener('pagehide', flush);

  // ---- the back action: one history entry kept for the game ----
  // Added at the first gesture (browsers skip entries a page adds before any), and again after
  // each use, so leaving the page is only ever the exit page's choice.
  let leaving = false, entryKept = false;
  function keepEntry() {
    history.pushState({ cricket: true }, '');
    entryKept = true;
  }
  addEventListener('popstate', () => {
    if (leaving || !entryKept) return;
    if (ready()) Module._cricket_back();
    keepEntry();
  });

  // ---- sound: started by the first gesture ----
  // The game's mixer renders on this thread a little ahead of the speaker, and an AudioWorklet
  // plays the blocks from the audio thread, so a slow frame delays the next block but does not
  // starve the speaker. Browsers without AudioWorklet pull the mixer through a ScriptProcessor.
  const AHEAD = 0.06;  // seconds rendered ahead: a frame up to 60 ms long is not heard
  const BLOCK = 256;   // frames a render
  const WORKLET = `
    class CricketMix extends AudioWorkletProcessor {
      constructor() {
        super();
        this.queue = [];
        this.offset = 0;
        this.played = 0;
        this.port.onmessage = (e) => this.queue.push(e.data);
      }
      process(inputs, outputs) {
        const left = outputs[0][0], right = outputs[0][1] || outputs[0][0];
        let i = 0;
        while (i < left.length && this.queue.length) {
          const block = this.queue[0];
          const n = Math.min(left.length - i, block.length / 2 - this.offset);
          for (let k = 0; k < n; k++) {
            left[i + k] = block[2 * (this.offset + k)];
            right[i + k] = block[2 * (this.offset + k) + 1];
          }
          i += n;
          this.offset += n;
          if (this.offset * 2 >= block.length) {
            this.queue.shift();
            this.offset = 0;
          }
        }
        left.fill(0, i);
        right.fill(0, i);
        this.played += left.length;
        if (this.played % 512 === 0) this.port.postMessage(this.played);  // about every 10 ms
        return true;
      }
    }
    registerProcessor('cricket-mix', CricketMix);
  `;
  let audio = null, audioWanted = false;
  page.audioReady = () => { audioWanted = true; };
  page.audioStop = () => {
    audioWanted = false;
    if (audio) {
      clearInterval(audio.timer);
      audio.ctx.close().catch(() => {});
    }
    audio = null;
  };
  page.audioState = () => (audio ? audio.ctx.state : 'none');
  // For the browser test: which way the sound goes, the frames the speaker has taken, and the
  // loudest sample rendered since the last look.
  page.audioPath = () => (audio ? audio.path : 'none');
  page.audioPlayed = () => (audio ? audio.played : 0);
  page.audioPeak = () => {
    if (!audio) return 0;
    const peak = audio.peak;
    audio.peak = 0;
    return peak;
  };

  // Renders `frames` of the mix into the shared buffer; false when the game has no mixer.
  function render(frames) {
    if (!Module._cricket_audio_render(audio.buffer, frames)) return null;
    const mix = HEAPF32.subarray(audio.buffer >> 2, (audio.buffer >> 2) + frames * 2);
    for (let i = 0; i < mix.length; i++) audio.peak = Math.max(audio.peak, Math.abs(mix[i]));
    return mix;
  }

  function pump() {
    if (!audio || !audio.node || audio.ctx.state !== 'running') return;
    const ahead = Math.round(AHEAD * audio.ctx.sampleRate);
    while (audio.sent - audio.played < ahead) {
      const mix = render(BLOCK);
      if (!mix) return;
      const block = mix.slice();  // its own buffer, handed over to the audio thread
      audio.node.port.postMessage(block, [block.buffer]);
      audio.sent += BLOCK;
    }
  }

  function workletPath(ctx) {
    const url = URL.createObjectURL(new Blob([WORKLET], { type: 'text/javascript' }));
    ctx.audioWorklet.addModule(url).then(() => {
      URL.revokeObjectURL(url);
      if (!audio || audio.ctx !== ctx) return;
      const node = new AudioWorkletNode(ctx, 'cricket-mix', { numberOfInputs: 0, outputChannelCount: [2] });
      node.port.onmessage = (e) => {
        audio.played = e.data;
        pump();
      };
      node.connect(ctx.destination);
      audio.node = node;
      // Also from a timer: the speaker's messages stop while the context is suspended.
      audio.timer = setInterval(pump, 10);
      pump();
    }).catch((e) => {
      console.warn('cricket: no sound here (' + e + ')');
    });
  }

  function scriptPath(ctx) {
    const frames = 2048;  // about 43 ms at 48 kHz: a block the main thread can always keep up with
    const node = ctx.createScriptProcessor(frames, 0, 2);
    audio.buffer = Module._malloc(frames * 2 * 4);
    node.onaudioprocess = (event) => {
      const left = event.outputBuffer.getChannelData(0), right = event.outputBuffer.getChannelData(1);
      const mix = render(frames);
      if (!mix) {
        left.fill(0);
        right.fill(0);
        return;
      }
      for (let i = 0; i < frames; i++) {
        left[i] = mix[2 * i];
        right[i] = mix[2 * i + 1];
      }
      audio.played += frames;
    };
    node.connect(ctx.destination);
    audio.node = node;
  }

  function startAudio() {
    if (!audioWanted || !ready()) return;
    if (!audio) {
      try {
        const Context = window.AudioContext || window.webkitAudioContext;
        const ctx = new Context({ latencyHint: 'interactive' });
        Module._cricket_audio_rate(ctx.sampleRate);
        const worklet = !!(ctx.audioWorklet && window.AudioWorkletNode);
        audio = { ctx, node: null, path: worklet ? 'worklet' : 'script', sent: 0, played: 0, peak: 0, timer: 0 };
        if (worklet) {
          audio.buffer = Module._malloc(BLOCK * 2 * 4);
          workletPath(ctx);
        } else {
          scriptPath(ctx);
        }
      } catch (e) {
        audioWanted = false;
        audio = null;
        console.warn('cricket: no sound here (' + e + ')');
        return;
      }
    }
    if (audio.ctx.state === 'suspended' && !document.hidden) audio.ctx.resume().catch(() => {});
  }

  // ---- the first gesture: the kept entry, sound, and on a touch screen full screen ----
  let fullscreenAsked = false;
  function onGesture(event) {
    if (!entryKept && !leaving) keepEntry();
    startAudio();
    if (event.type === 'touchend' && !fullscreenAsked) {
      fullscreenAsked = true;
      const root = document.documentElement;
      try {
        if (root.requestFullscreen && !document.fullscreenElement) {
          root.requestFullscreen({ navigationUI: 'hide' })
            .then(() => (screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null))
            .catch(() => {});
        }
      } catch (e) {
        // Refused: the game plays in the page as it is.
      }
    }
  }
  addEventListener('touchend', onGesture, { capture: true, passive: true });
  addEventListener('mouseup', onGesture, true);
  addEventListener('keydown', onGesture, true);

  // ---- a hidden page waits, silent; coming back brings the sound back ----
  document.addEventListener('visibilitychange', () => {
    const hidden = document.hidden;
    if (ready()) Module._cricket_set_hidden(hidden ? 1 : 0);
    if (audio) (hidden ? audio.ctx.suspend() : audio.ctx.resume()).catch(() => {});
    if (hidden) flush();
  });

  // ---- the page's messages ----
  page.firstFrame = () => {
    page.firstFrameAt = performance.now();
    document.body.classList.add('running');
  };
  // The autopilot's finger as the page's own touches (0 down, 1 moved, 2 up at x, y CSS pixels of
  // the canvas) and its back key as Escape: they reach the game through its listeners as a
  // player's do.
  page.pilotTouch = function (kind, x, y) {
    var canvas = document.querySelector('#canvas');
    var r = canvas.getBoundingClientRect();
    var t = new Touch({ identifier: 1, target: canvas, clientX: r.left + x, clientY: r.top + y });
    var down = kind === 2 ? [] : [t];
    canvas.dispatchEvent(new TouchEvent(['touchstart', 'touchmove', 'touchend'][kind],
      { bubbles: true, cancelable: true, touches: down, targetTouches: down, changedTouches: [t] }));
  };
  page.pilotBack = function () { window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' })); };
  page.setPortrait = (portrait) => document.body.classList.toggle('portrait', !!portrait);
  page.failed = (why) => {
    document.body.classList.add('failed');
    const el = document.getElementById('failed');
    if (el) el.textContent = 'The game cannot start here: ' + why + '.';
  };
  page.leave = () => {
    leaving = true;
    flush();
    document.body.classList.add('ended');
    // Back past the kept entry: the player chose to leave on the exit page.
    setTimeout(() => history.go(-2), 300);
  };

  // ---- the browser test's window on the game (?test=1) ----
  if (query.get('test') === '1') {
    window.cricketTest = {
      state: () => JSON.parse(UTF8ToString(Module._cricket_test_state())),
      // Every text on the screen now: [{name, parent, text}].
      texts: () => JSON.parse(UTF8ToString(Module._cricket_test_texts())),
      frames: () => UTF8ToString(Module._cricket_frame_summary()),
      trace: () => { try { return FS.readFile('/trace.jsonl', { encoding: 'utf8' }); } catch (e) { return ''; } },
      // The autopilot plays the player's side, unpaced, until one of `until`
      // ("bowl|bat|delivery|match"); with `touches` its gestures come as touches on the canvas.
      setAutopilot: (on, until, touches) => {
        const text = allocateUTF8(until || '');
        Module._cricket_set_autopilot(on ? 1 : 0, text, touches ? 1 : 0);
        Module._free(text);
      },
      // Frames as fast as they step (a replay watched by the test), or the game's pace.
      setFast: (on) => Module._cricket_set_fast(on ? 1 : 0),
      page,
      ready,
    };
  }
})();
