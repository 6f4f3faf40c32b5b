// The page's side of the web window: the controls as elements, built from their rows of the
// window's description, their texts, and the events that go to the form by row.
mergeInto(LibraryManager.library, {
  $zorvanePage: {
    rows: [],
    formats: [],  // what the next Save offers
    tabbing: false,  // whether the focus is moving by Tab
    beforeMenu: null,  // the element that had the focus before the menu bar
    // The page's modal dialog, emptied and titled; button(text, act) adds a button that closes
    // it after `act`. It gives the focus back where it was when it closes.
    dialog: function(title) {
      var dialog = document.getElementById('dialog'), before = document.activeElement;
      document.getElementById('dialog-title').textContent = title;
      var body = document.getElementById('dialog-body'), buttons = document.getElementById('dialog-buttons');
      body.textContent = '';
      buttons.textContent = '';
      dialog.onclose = function() {
        if (dialog.zorvaneOnClose) dialog.zorvaneOnClose();
        dialog.zorvaneOnClose = null;
        if (before && before.isConnected) before.focus();
      };
      dialog.showModal();
      return {body: body, dialog: dialog, button: function(text, act) {
        var b = document.createElement('button');
        b.type = 'button';
        b.textContent = text;
        b.addEventListener('click', function() {
          act();
          dialog.close();
        });
        buttons.appendChild(b);
        return b;
      }};
    },
    // The table's families first, then ones with the same metrics, then any sans serif.
    fonts: {
      'MS Sans Serif': '"MS Sans Serif", "Microsoft Sans Serif", Tahoma, "Liberation Sans", Arial, sans-serif',
      'Arial': 'Arial, "Liberation Sans", Arimo, sans-serif',
    },
    read: function(ptr, length) {
      var text = '';
      for (var at = 0; at < length; at += 4096) {
        var start = (ptr >> 1) + at;
        text += String.fromCharCode.apply(null, HEAPU16.subarray(start, start + Math.min(4096, length - at)));
      }
      return text;
    },
    // A JSON value the module wrote in ASCII, however long.
    json: function(ptr, length) { return JSON.parse(new TextDecoder().decode(HEAPU8.subarray(ptr, ptr + length))); },
    write: function(text, ptr) {
      for (var i = 0; i < text.length; ++i) HEAPU16[(ptr >> 1) + i] = text.charCodeAt(i);
    },
    smallest: 0,  // the table's smallest text in pixels, once a control has given one
    // The one-column layout of a narrow window, as the page's style sets it.
    oneColumn: function() { return matchMedia('(max-width: 599.98px)').matches; },
    // The status line's text wraps within its box; one that a font wider than the table's
    // still makes taller than the box is made smaller until it fits (see the style): measured
    // before the next frame, when the browser lays the page out anyway.
    fit: function(el) {
      if (el.zorvaneFitPending) return;
      el.zorvaneFitPending = true;
      requestAnimationFrame(function() {
        el.zorvaneFitPending = false;
        el.style.removeProperty('--fit');
        if (zorvanePage.oneColumn() || !el.textContent) return;
        // In steps of 5 %, so that the text stays as large as its box allows.
        for (var fit = 1, tries = 0; tries < 10 && (el.scrollHeight > el.clientHeight ||
                                                   el.scrollWidth > el.clientWidth); ++tries) {
          fit *= 0.95;
          el.style.setProperty('--fit', fit);
        }
      });
    },
    // In one column, the field that scrolls (Results) is brought to the top of the screen once
    // a command has been given, with what follows it and the status line below it in view.
    follow: function() {
      if (!zorvanePage.oneColumn()) return;
      zorvanePage.rows.forEach(function(el) {
        if (el && el.classList.contains('scrolled')) el.scrollIntoView({block: 'start'});
      });
    },
  },

  zorvane_page_title__deps: ['$zorvanePage'],
  zorvane_page_title: function(ptr, length) {
    var caption = zorvanePage.read(ptr, length);
    document.title = caption;
    document.getElementById('caption').textContent = caption;
  },

  // The client area's size in CSS pixels, which every size on the page is scaled with.
  zorvane_page_client: function(width, height) {
    var root = document.documentElement.style;
    root.setProperty('--client-width', width);
    root.setProperty('--client-height', height);
  },

  // Builds a control from its row of the window's description (a JSON object: see RowJson).
  zorvane_page_add__deps: ['$zorvanePage'],
  zorvane_page_add: function(json, length) {
    var page = zorvanePage;
    var c = zorvanePage.json(json, length);
    var has = function(flag) { return c.flags.indexOf(flag) >= 0; };
    var tag = has('LiveStatus') ? 'div' : {Label: 'label', LineField: 'input',
                                           MultiLineField: 'textarea', Button: 'button'}[c.kind];
    var el = document.createElement(tag);
    el.id = c.name;
    el.className = tag;
    el.zorvaneRow = c.row;
    var captions = c.captions === undefined ? -1 : c.captions;
    if (c.kind === 'Label') {
      el.textContent = c.text;
      if (captions >= 0) el.htmlFor = page.rows[captions] ? page.rows[captions].id : '';
      el.zorvaneCaptions = captions;
    } else if (c.kind === 'Button') {
      el.type = 'button';
      el.textContent = c.text;
    } else {
      el.value = c.text;
      el.spellcheck = false;
      el.autocomplete = 'off';
      el.setAttribute('autocapitalize', 'off');
      el.setAttribute('autocorrect', 'off');
      if (c.kind === 'LineField') el.type = 'text';
      el.addEventListener('input', function() { Module._zorvane_changed(c.row); });
      // Reported once the browser has given the field its own selection for the focus, which
      // WebKit does after the focus event.
      el.addEventListener('focus', function() {
        var byTab = page.tabbing;
        page.tabbing = false;
        setTimeout(function() {
          if (document.activeElement === el) Module._zorvane_focused(c.row, byTab ? 1 : 0);
        }, 0);
      });
    }
    if (c.kind === 'MultiLineField') el.wrap = 'off';
    if (has('Numeric')) el.inputMode = 'numeric';
    if (has('TypedInCapitals')) el.setAttribute('autocapitalize', 'characters');
    if (has('EnterPressesDefault')) el.setAttribute('enterkeyhint', 'search');
    if (has('VerticalScrollBar')) {
      // A reader who scrolls above where the view was last taken stops its following, and
      // one who comes back to the bottom resumes it; the view's own scrolls, seen after more
      // lines have arrived, change nothing.
      // A view that is not where the page last put it was moved by the reader.
      el.addEventListener('scroll', function() {
        if (Math.abs(el.scrollTop - (el.zorvaneScrolledTo || 0)) > 1) el.zorvaneReaderScrolled = true;
        if (el.scrollTop + el.clientHeight >= el.scrollHeight - 1) {
          el.zorvaneFollowing = true;
        } else if (el.scrollTop < (el.zorvaneScrolledTo || 0)) {
          el.zorvaneFollowing = false;
        }
      });
      // A turn of the wheel upwards says so at once, before a smooth scroll that the view's
      // next following would cut short has moved the view at all.
      el.addEventListener('wheel', function(event) {
        if (event.deltaY !== 0) el.zorvaneReaderScrolled = true;
        if (event.deltaY < 0) el.zorvaneFollowing = false;
      }, {passive: true});
    }
    if (has('ReadOnly')) el.readOnly = true;
    if (has('VerticalScrollBar')) el.className += ' scrolled';
    if (has('OneLineView')) {
      el.rows = 1;
      el.className += ' unscrolled';
    }
    if (has('LiveStatus')) {
      el.setAttribute('role', 'status');
      el.setAttribute('aria-live', 'polite');
      // Fitted whenever its text or its box changes, whoever wrote the text.
      new MutationObserver(function() { page.fit(el); })
          .observe(el, {childList: true, characterData: true, subtree: true});
      if (typeof ResizeObserver === 'function') {
        new ResizeObserver(function() { page.fit(el); }).observe(el);
      }
    }
    if (c.capacity) el.maxLength = c.capacity;
    if (c.spokenName) el.setAttribute('aria-label', c.spokenName);
    if (c.command) {
      el.addEventListener('click', function() {
        Module._zorvane_clicked(c.row);
        if (c.kind === 'Button') page.follow();
      });
    }
    if (c.tooltip) el.title = c.tooltip;
    // The row's box and font, in the table's pixels: the style scales them by the unit, or, in
    // one column, keeps the font alone. Buttons centre their captions; the table aligns the
    // texts of labels and fields.
    var s = el.style;
    ['left', 'top', 'width', 'height'].forEach(function(side, i) { s.setProperty('--' + side, c.box[i]); });
    s.setProperty('--pixels', c.pixels);
    s.setProperty('--align', c.kind === 'Button' ? 'center' :
                             {Left: 'left', Centre: 'center', Right: 'right'}[c.alignment]);
    s.fontFamily = page.fonts[c.font] || ('"' + c.font + '", "Liberation Sans", Arial, sans-serif');
    page.smallest = page.smallest ? Math.min(page.smallest, c.pixels) : c.pixels;
    document.documentElement.style.setProperty('--smallest-text', page.smallest);
    // A label one line tall keeps its text on that line, which may run a pixel past the box
    // in a font wider than the table's; taller ones wrap within their width.
    if (c.kind === 'Label' && !has('LiveStatus') && c.box[3] < 2 * 1.1 * c.pixels) {
      el.className += ' one-line';
    }
    page.rows[c.row] = el;
    // A label may come before its field; it finds it once the field is there.
    page.rows.forEach(function(other) {
      if (other && other.zorvaneCaptions === c.row) other.htmlFor = c.name;
    });
    document.getElementById('client').appendChild(el);
  },

  zorvane_page_focus__deps: ['$zorvanePage'],
  zorvane_page_focus: function(row) { zorvanePage.rows[row].focus(); },

  zorvane_page_text_length__deps: ['$zorvanePage'],
  zorvane_page_text_length: function(row) {
    var el = zorvanePage.rows[row];
    return (el.tagName === 'DIV' ? el.textContent : el.value).length;
  },

  zorvane_page_read_text__deps: ['$zorvanePage'],
  zorvane_page_read_text: function(row, out) {
    var el = zorvanePage.rows[row];
    zorvanePage.write(el.tagName === 'DIV' ? el.textContent : el.value, out);
  },

  zorvane_page_caret__deps: ['$zorvanePage'],
  zorvane_page_caret: function(row) { return zorvanePage.rows[row].selectionEnd; },

  zorvane_page_write_text__deps: ['$zorvanePage'],
  zorvane_page_write_text: function(row, ptr, length, caret) {
    var el = zorvanePage.rows[row];
    var text = zorvanePage.read(ptr, length);
    if (el.tagName === 'DIV') {
      el.textContent = text;
      return;
    }
    el.value = text;
    if (caret !== text.length) el.setSelectionRange(caret, caret);  // the end is where it is
    // A rewritten Results starts at its top and follows the lines that arrive; where the reader
    // goes from here is theirs.
    el.zorvaneFollowing = true;
    el.zorvaneScrolledTo = 0;
    el.zorvaneReaderScrolled = false;
  },

  zorvane_page_append_text__deps: ['$zorvanePage'],
  zorvane_page_append_text: function(row, ptr, length) {
    var el = zorvanePage.rows[row];
    var end = el.value.length;
    el.setRangeText(zorvanePage.read(ptr, length), end, end, 'preserve');
    // The view follows only a reader who is at the bottom (as its scroll events tell), and
    // goes there once before the next frame, when the browser lays the text out anyway, not
    // at every append.
    if (el.zorvaneFollowing === false || el.zorvaneScrollPending) return;
    el.zorvaneScrollPending = true;
    requestAnimationFrame(function() {
      el.zorvaneScrollPending = false;
      if (el.zorvaneFollowing === false) return;
      el.scrollTop = el.scrollHeight;
      el.zorvaneScrolledTo = el.scrollTop;
    });
  },

  zorvane_page_disable__deps: ['$zorvanePage'],
  zorvane_page_disable: function(row) { zorvanePage.rows[row].disabled = true; },

  // The selection's caret, and its anchor (the end that stays put) written to `anchorOut`.
  zorvane_page_selection__deps: ['$zorvanePage'],
  zorvane_page_selection: function(row, anchorOut) {
    var el = zorvanePage.rows[row], backward = el.selectionDirection === 'backward';
    HEAP32[anchorOut >> 2] = backward ? el.selectionEnd : el.selectionStart;
    return backward ? el.selectionStart : el.selectionEnd;
  },

  zorvane_page_select__deps: ['$zorvanePage'],
  zorvane_page_select: function(row, anchor, caret) {
    var el = zorvanePage.rows[row];
    el.setSelectionRange(Math.min(anchor, caret), Math.max(anchor, caret),
                         caret < anchor ? 'backward' : 'forward');
    // A caret on the first line has the view at the top, where a browser may leave it lower.
    if (caret === 0 || el.value.lastIndexOf('\n', caret - 1) < 0) el.scrollTop = 0;
  },

  // The first line in view, unless the reader has scrolled since the last whole text; a
  // following of arriving lines still due is not made.
  zorvane_page_first_line__deps: ['$zorvanePage'],
  zorvane_page_first_line: function(row) {
    var el = zorvanePage.rows[row];
    if (el.zorvaneReaderScrolled) return;
    el.zorvaneFollowing = false;
    el.setSelectionRange(0, 0);
    el.scrollTop = 0;
    el.zorvaneScrolledTo = 0;
  },

  // Select All gives the field the focus and selects its text; Copy puts the selection on the
  // clipboard as the browser's own Copy does, or, where that is refused, through the Clipboard
  // API.
  zorvane_page_edit__deps: ['$zorvanePage'],
  zorvane_page_edit: function(row, selectAll) {
    var el = zorvanePage.rows[row];
    el.focus();
    if (selectAll) {
      el.select();
      return;
    }
    var text = el.value.substring(el.selectionStart, el.selectionEnd);
    if (!text) return;
    var copied = false;
    try {
      copied = document.execCommand('copy');
    } catch (e) {
      copied = false;
    }
    if (!copied && navigator.clipboard) navigator.clipboard.writeText(text).catch(function() {});
  },

  // The menu bar from the menu table (a JSON array: see MenusJson), in the window's frame under
  // its caption, and on a narrow screen one button that opens every item. Menus and items are
  // reported by their places in the table; the keyboard moves as in a desktop's menu bar.
  zorvane_page_menus__deps: ['$zorvanePage'],
  zorvane_page_menus: function(json, length) {
    var page = zorvanePage;
    var menus = zorvanePage.json(json, length);
    var bar = document.getElementById('menubar');
    var opened = null;  // the open popup's {list, opener}
    var plain = function(caption) { return caption.replace('&', ''); };
    var letter = function(caption) {
      var at = caption.indexOf('&');
      return at >= 0 ? caption.charAt(at + 1).toLowerCase() : '';
    };
    // A browser tab keeps these keys for itself; an installed app's window passes them on.
    var browserKeeps = ['Ctrl+N', 'Ctrl+W'];
    var shortcutOf = function(item) {
      if (!item.shortcut) return '';
      var app = matchMedia('(display-mode: standalone)').matches;
      return app || browserKeeps.indexOf(item.shortcut) < 0 ? item.shortcut : '';
    };
    var pressed = function(shortcut, event) {
      var parts = shortcut.split('+'), key = parts.pop();
      return (event.ctrlKey || event.metaKey) === (parts.indexOf('Ctrl') >= 0) && !event.altKey &&
          !event.shiftKey && event.key.toLowerCase() === key.toLowerCase();
    };
    var textField = function(el) { return !!el && (el.tagName === 'INPUT' || el.tagName === 'TEXTAREA'); };
    var choose = function(m, i) {
      close(true);
      Module._zorvane_chosen(m, i);
    };
    var entries = function(list) {
      return Array.prototype.filter.call(list.children, function(e) { return e.getAttribute('role') === 'menuitem'; });
    };
    var move = function(list, by) {
      var items = entries(list), at = items.indexOf(document.activeElement);
      var to = by === 'first' ? 0 : by === 'last' ? items.length - 1 :
          (at + by + items.length) % items.length;
      items[to].focus();
    };
    var close = function(refocus) {
      if (!opened) return;
      var was = opened;
      opened = null;
      was.list.hidden = true;
      was.opener.setAttribute('aria-expanded', 'false');
      if (refocus) (page.beforeMenu && page.beforeMenu.isConnected ? page.beforeMenu : was.opener).focus();
    };
    var nav = document.getElementById('menus');
    var open = function(list, opener, first) {
      close(false);
      if (!nav.contains(document.activeElement)) page.beforeMenu = document.activeElement;
      opened = {list: list, opener: opener};
      list.hidden = false;
      opener.setAttribute('aria-expanded', 'true');
      move(list, first);
    };
    // A popup menu of `groups` (each a menu's place), separators between groups; where `prefix`
    // is given, each item's id is it and the item's command.
    var popup = function(groups, name, prefix) {
      var list = document.createElement('ul');
      list.setAttribute('role', 'menu');
      list.setAttribute('aria-label', name);
      list.hidden = true;
      groups.forEach(function(group, g) {
        var items = menus[group].items;
        if (g > 0) items = [{caption: ''}].concat(items);
        items.forEach(function(item, i) {
          var e = document.createElement('li');
          if (!item.caption) {
            e.setAttribute('role', 'separator');
            list.appendChild(e);
            return;
          }
          var at = g > 0 ? i - 1 : i;
          e.setAttribute('role', 'menuitem');
          if (prefix) e.id = prefix + item.command;
          e.tabIndex = -1;
          e.textContent = plain(item.caption);
          e.zorvaneLetter = letter(item.caption);
          var shortcut = shortcutOf(item);
          if (shortcut) {
            e.setAttribute('aria-keyshortcuts', shortcut.replace('Ctrl', 'Control'));
            var keys = document.createElement('span');
            keys.className = 'shortcut';
            keys.textContent = shortcut;
            e.appendChild(keys);
          }
          e.addEventListener('click', function() { choose(group, at); });
          list.appendChild(e);
        });
      });
      list.addEventListener('keydown', function(event) {
        var k = event.key, opener = opened && opened.opener;
        if (k === 'ArrowDown' || k === 'ArrowUp') move(list, k === 'ArrowDown' ? 1 : -1);
        else if (k === 'Home' || k === 'End') move(list, k === 'Home' ? 'first' : 'last');
        else if (k === 'Enter' || k === ' ') document.activeElement.click();
        else if (k === 'Escape') close(false), opener.focus();
        else if ((k === 'ArrowRight' || k === 'ArrowLeft') && opener && opener.zorvaneTop !== undefined) {
          var tops = bar.querySelectorAll('#menubar > li > [role=menuitem]');
          var next = tops[(opener.zorvaneTop + (k === 'ArrowRight' ? 1 : tops.length - 1)) % tops.length];
          next.zorvaneOpen('first');
        } else if (k === 'Tab') {
          close(false);
          return;
        } else {
          var hit = entries(list).filter(function(e) { return e.zorvaneLetter === k.toLowerCase(); })[0];
          if (!hit || event.ctrlKey || event.altKey || event.metaKey) return;
          hit.click();
        }
        event.preventDefault();
        event.stopPropagation();
      });
      return list;
    };
    // The menu bar: one tab stop, the arrow keys between its menus.
    var tops = menus.map(function(menu, m) {
      var holder = document.createElement('li'), top = document.createElement('span');
      holder.setAttribute('role', 'none');
      top.setAttribute('role', 'menuitem');
      top.setAttribute('aria-haspopup', 'menu');
      top.setAttribute('aria-expanded', 'false');
      top.tabIndex = m === 0 ? 0 : -1;
      top.textContent = plain(menu.caption);
      top.id = 'menu-' + plain(menu.caption);
      top.zorvaneTop = m;
      top.zorvaneLetter = letter(menu.caption);
      var list = popup([m], plain(menu.caption), 'menu-');
      top.zorvaneOpen = function(first) { open(list, top, first); };
      top.addEventListener('click', function() {
        if (opened && opened.list === list) close(true);
        else top.zorvaneOpen('first');
      });
      top.addEventListener('keydown', function(event) {
        var k = event.key;
        if (k === 'ArrowRight' || k === 'ArrowLeft') {
          var next = tops[(m + (k === 'ArrowRight' ? 1 : tops.length - 1)) % tops.length];
          tops.forEach(function(t) { t.tabIndex = t === next ? 0 : -1; });
          next.focus();
        } else if (k === 'ArrowDown' || k === 'Enter' || k === ' ') {
          top.zorvaneOpen('first');
        } else if (k === 'ArrowUp') {
          top.zorvaneOpen('last');
        } else if (k === 'Escape' && page.beforeMenu && page.beforeMenu.isConnected) {
          page.beforeMenu.focus();
        } else {
          return;
        }
        event.preventDefault();
      });
      top.addEventListener('focus', function(event) {
        if (!nav.contains(event.relatedTarget)) page.beforeMenu = event.relatedTarget;
      });
      holder.appendChild(top);
      holder.appendChild(list);
      bar.appendChild(holder);
      return top;
    });
    // The narrow screen's one button, whose menu holds every item.
    var button = document.getElementById('menubutton');
    var all = popup(menus.map(function(menu, m) { return m; }), button.textContent);
    button.after(all);
    button.addEventListener('click', function() {
      if (opened && opened.list === all) close(true);
      else open(all, button, 'first');
    });
    button.addEventListener('keydown', function(event) {
      if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
      open(all, button, event.key === 'ArrowDown' ? 'first' : 'last');
      event.preventDefault();
    });
    document.addEventListener('pointerdown', function(event) {
      if (opened && !opened.list.contains(event.target) && event.target !== opened.opener) close(false);
    });
    // The shortcuts, except while a dialog of the page is open; an edit command leaves its keys
    // to a field that has the focus, which copies and selects its own text. F10 goes to the menu
    // bar and Alt with a menu's letter opens it, as in a desktop's window.
    document.addEventListener('keydown', function(event) {
      if (event.defaultPrevented || document.querySelector('dialog[open]')) return;
      if (event.key === 'F10' && !event.ctrlKey && !event.altKey && !event.shiftKey) {
        var menubarShown = bar.offsetParent !== null;
        (menubarShown ? tops[0] : button).focus();
        event.preventDefault();
        return;
      }
      if (event.altKey && !event.ctrlKey && !event.metaKey && event.key.length === 1) {
        var top = tops.filter(function(t) { return t.zorvaneLetter === event.key.toLowerCase(); })[0];
        if (top && bar.offsetParent !== null) {
          top.zorvaneOpen('first');
          event.preventDefault();
        }
        return;
      }
      menus.forEach(function(menu, m) {
        menu.items.forEach(function(item, i) {
          var shortcut = shortcutOf(item);
          if (!shortcut || !pressed(shortcut, event) || event.defaultPrevented) return;
          if (item.field && textField(document.activeElement)) return;
          event.preventDefault();
          choose(m, i);
        });
      });
    });
  },

  // Each format of the next Save: its choice's text, the file name's extension and the bytes.
  zorvane_page_offer_format__deps: ['$zorvanePage'],
  zorvane_page_offer_format: function(filter, filterLength, extension, extensionLength, bytes, count) {
    zorvanePage.formats.push({filter: zorvanePage.read(filter, filterLength),
                              extension: zorvanePage.read(extension, extensionLength),
                              bytes: HEAPU8.slice(bytes, bytes + count)});
  },

  // The heading and the lines in the part of the page that alone is printed (see the print
  // style), under the job's title, then the browser's print dialog.
  zorvane_page_print__deps: ['$zorvanePage'],
  zorvane_page_print: function(json, length) {
    var job = zorvanePage.json(json, length);
    var out = document.getElementById('printout');
    out.textContent = '';
    job.heading.forEach(function(text, i) {
      var e = document.createElement(i === 0 ? 'h2' : 'p');
      e.textContent = text;
      out.appendChild(e);
    });
    var lines = document.createElement('pre');
    lines.textContent = job.lines.join('\n');
    out.appendChild(lines);
    // The document's title names the job in the printer's queue while the dialog, which holds
    // the page until it closes, is open.
    var title = document.title;
    document.title = job.title;
    try {
      window.print();
    } finally {
      document.title = title;
    }
  },

  // A message with an OK button, in the page's modal dialog.
  zorvane_page_message__deps: ['$zorvanePage'],
  zorvane_page_message: function(json, length) {
    var message = zorvanePage.json(json, length);
    var d = zorvanePage.dialog(message.title);
    message.paragraphs.forEach(function(text) {
      var p = document.createElement('p');
      p.textContent = text;
      d.body.appendChild(p);
    });
    d.button('OK', function() {}).focus();
  },

  // The same page, fresh, in a new tab; the browser's pop-up rules allow it for a choice made
  // by a click or a key.
  zorvane_page_open_window: function() { window.open(location.href, '_blank', 'noopener'); },

  // Browsers close only a tab that a page opened (as New Window does) or that has no history.
  zorvane_page_close_window: function() { window.close(); },

  zorvane_page_status_texts: function(json, length) {
    var texts = zorvanePage.json(json, length);
    Module.zorvaneStatusTexts = texts;
  },

  zorvane_page_upper_case__deps: ['$zorvanePage'],
  zorvane_page_upper_case: function(ptr, length, out, capacity) {
    var upper = zorvanePage.read(ptr, length).toUpperCase().slice(0, capacity);
    zorvanePage.write(upper, out);
    return upper.length;
  },

  zorvane_page_ready__deps: ['$zorvanePage', '$Asyncify'],
  zorvane_page_ready: function() {
    // One port pair for every pass of event processing.
    var channel = new MessageChannel();
    var resume = null;
    channel.port1.onmessage = function() {
      var go = resume;
      resume = null;
      go();
    };
    Module.zorvaneYield = function() {
      return new Promise(function(resolve) {
        resume = resolve;
        channel.port2.postMessage(null);
      });
    };
    // Save's dialog: a button for each format offered, and Cancel. The chosen format's file is
    // made in the page and handed to the browser as a download: no request leaves the page.
    Module.zorvaneSave = function(title, titleLength, name, nameLength) {
      var page = zorvanePage, formats = page.formats, fileName = page.read(name, nameLength);
      page.formats = [];
      return new Promise(function(resolve) {
        // Answered as soon as a button is pressed; a dialog closed otherwise was cancelled.
        var d = page.dialog(page.read(title, titleLength));
        d.dialog.zorvaneOnClose = function() { resolve(0); };
        formats.forEach(function(format, i) {
          var b = d.button(format.filter, function() {
            resolve(1);
            var url = URL.createObjectURL(new Blob([format.bytes], {type: 'application/octet-stream'}));
            var a = document.createElement('a');
            a.href = url;
            a.download = fileName + '.' + format.extension;
            a.hidden = true;
            document.body.appendChild(a);
            a.click();
            a.remove();
            setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
          });
          if (i === 0) b.focus();
        });
        d.button('Cancel', function() {});
      });
    };
    // Tab brings the focus by the keyboard: a field to write in then selects its text.
    document.addEventListener('keydown', function(event) { zorvanePage.tabbing = event.key === 'Tab'; }, true);
    document.addEventListener('pointerdown', function() { zorvanePage.tabbing = false; }, true);
    // Enter and Escape go to the form first; a key that starts a search is used by it even
    // though the search is still running when this handler returns.
    document.addEventListener('keydown', function(event) {
      if (event.isComposing || (event.key !== 'Enter' && event.key !== 'Escape')) return;
      var focused = document.activeElement;
      // The menus and the page's dialogs use these keys themselves.
      if (document.querySelector('dialog[open]') || (focused && focused.closest('#menus'))) return;
      var row = focused && focused.zorvaneRow !== undefined ? focused.zorvaneRow : -1;
      var running = Asyncify.currData;
      var used = Module._zorvane_key(row, event.key === 'Escape');
      if (used || (Asyncify.currData && Asyncify.currData !== running)) {
        event.preventDefault();
        zorvanePage.follow();
      }
    });
    document.documentElement.classList.add('ready');
    performance.mark('zorvane-ready');
  },
});
