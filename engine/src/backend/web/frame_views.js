// The page's side of the web panels: one <iframe> per view, laid over the game's canvas.
//
// What a frame has to say (a page loaded, a script answered) waits in one queue until the
// frame pump takes it (FrameWebViews.cpp), so that the game hears it where it hears its
// other results, never from inside a browser event.
mergeInto(LibraryManager.library, {
  $PrFrames: {
    views: {},
    next: 1,
    events: [],
    // Kinds of event, as FrameWebViews.cpp reads them.
    Loaded: 1,
    Answered: 2,
    Failed: 3,
    // The loaded page's address; the frame's own when the browser lets the game read it.
    location: function (view) {
      try {
        return view.frame.contentWindow.location.href;
      } catch (error) {
        return view.frame.src;
      }
    },
    push: function (id, kind, request, text) {
      PrFrames.events.push({ id: id, kind: kind, request: request, text: text });
    },
  },

  pr_frame_create__deps: ['$PrFrames'],
  pr_frame_create: function (transparent) {
    var id = PrFrames.next++;
    var frame = document.createElement('iframe');
    frame.title = 'web page';
    // The page runs its scripts and forms as its own origin (so a page of the game's origin
    // stays open to the game's scripts); a link that opens a window opens a tab of its own;
    // it never moves the game's tab, and is not told the game's address.
    frame.setAttribute('sandbox', 'allow-scripts allow-forms allow-same-origin allow-popups allow-popups-to-escape-sandbox');
    frame.referrerPolicy = 'no-referrer';
    frame.style.cssText = 'position:fixed;margin:0;padding:0;border:0;z-index:1;display:none;background:' +
      (transparent ? 'transparent' : '#fff');
    // The blank page a frame starts with is no page the game asked for.
    var view = { frame: frame, asked: false, shown: false, x: 0, y: 0, width: 0, height: 0 };
    frame.addEventListener('load', function () {
      if (view.asked && PrFrames.views[id] === view) PrFrames.push(id, PrFrames.Loaded, 0, PrFrames.location(view));
    });
    PrFrames.views[id] = view;
    document.body.appendChild(frame);
    return id;
  },

  pr_frame_destroy__deps: ['$PrFrames'],
  pr_frame_destroy: function (id) {
    var view = PrFrames.views[id];
    if (!view) return;
    delete PrFrames.views[id];
    view.frame.remove();
    PrFrames.events = PrFrames.events.filter(function (event) { return event.id !== id; });
  },

  pr_frame_load__deps: ['$PrFrames'],
  pr_frame_load: function (id, url) {
    var view = PrFrames.views[id];
    view.asked = true;
    view.frame.src = UTF8ToString(url);
  },

  // Margins are pixels of the canvas's drawing buffer from its edges; the frame is placed
  // in CSS pixels of the page, wherever the page has put the canvas.
  pr_frame_place__deps: ['$PrFrames'],
  pr_frame_place: function (id, visible, left, top, right, bottom) {
    var view = PrFrames.views[id];
    var canvas = Module['canvas'];
    var shown = false, x = 0, y = 0, width = 0, height = 0;
    if (visible && canvas && canvas.width > 0 && canvas.height > 0 && canvas.style.display !== 'none') {
      var box = canvas.getBoundingClientRect();
      var perPixelX = box.width / canvas.width, perPixelY = box.height / canvas.height;
      x = box.left + left * perPixelX;
      y = box.top + top * perPixelY;
      width = box.width - (left + right) * perPixelX;
      height = box.height - (top + bottom) * perPixelY;
      shown = width > 0 && height > 0;
    }
    if (shown === view.shown && (!shown || (x === view.x && y === view.y && width === view.width && height === view.height))) return;
    var style = view.frame.style;
    if (shown) {
      style.left = x + 'px';
      style.top = y + 'px';
      style.width = width + 'px';
      style.height = height + 'px';
    }
    style.display = shown ? 'block' : 'none';
    view.shown = shown; view.x = x; view.y = y; view.width = width; view.height = height;
  },

  // Runs at once; the answer waits in the queue. A page of another origin is closed to the
  // game's scripts by the browser, which is said, not worked around.
  pr_frame_evaluate__deps: ['$PrFrames'],
  pr_frame_evaluate: function (id, request, script) {
    var view = PrFrames.views[id];
    var text = UTF8ToString(script);
    var target;
    try {
      target = view.frame.contentWindow;
      target.document;  // throws for a page of another origin
    } catch (error) {
      PrFrames.push(id, PrFrames.Failed, request, 'it is of another origin, which the browser keeps closed to the game');
      return;
    }
    try {
      PrFrames.push(id, PrFrames.Answered, request, String(target.eval(text)));
    } catch (error) {
      PrFrames.push(id, PrFrames.Failed, request, 'the script failed: ' + ((error && error.message) || error));
    }
  },

  pr_frame_event_count__deps: ['$PrFrames'],
  pr_frame_event_count: function () {
    return PrFrames.events.length;
  },

  // The oldest event's view, kind and request; the result is its text's size in bytes with
  // the terminating zero.
  pr_frame_event_peek__deps: ['$PrFrames'],
  pr_frame_event_peek: function (idOut, kindOut, requestOut) {
    var event = PrFrames.events[0];
    HEAP32[idOut >> 2] = event.id;
    HEAP32[kindOut >> 2] = event.kind;
    HEAP32[requestOut >> 2] = event.request;
    return lengthBytesUTF8(event.text) + 1;
  },

  pr_frame_event_take__deps: ['$PrFrames'],
  pr_frame_event_take: function (buffer, size) {
    var event = PrFrames.events.shift();
    stringToUTF8(event.text, buffer, size);
  },
});
