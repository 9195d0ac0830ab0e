// Touches on the game's page through Chromium's own touch input (the DevTools protocol's
// Input.dispatchTouchEvent), at points given in the game's canvas units, as the game's `tree`
// answer gives them: origin at the canvas centre, x to the right, y up, 1080 x 1920 letterboxed
// into the page's canvas.

export const CANVAS = { width: 1080, height: 1920 };

export class Finger {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }

  static async on(page) {
    return new Finger(page, await page.context().newCDPSession(page));
  }

  // The canvas point in page (CSS) pixels, through the letterbox.
  async toPage([x, y]) {
    const box = await this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const scale = Math.min(box.width / CANVAS.width, box.height / CANVAS.height);
    return { x: box.left + box.width / 2 + x * scale, y: box.top + box.height / 2 - y * scale };
  }

  // points: [[id, [x, y]], ...] in canvas units; type: touchStart | touchMove | touchEnd.
  async send(type, points) {
    const touchPoints = [];
    for (const [id, at] of points) {
      const p = await this.toPage(at);
      touchPoints.push({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 });
    }
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : touchPoints });
  }

  async tap(at) {
    await this.send('touchStart', [[0, at]]);
    await this.frames(2);
    await this.send('touchEnd', [[0, at]]);
    await this.frames(2);
  }

  // Waits for n of the browser's display frames.
  async frames(n) {
    await this.page.evaluate((count) => new Promise((done) => {
      let left = count;
      const step = () => (--left <= 0 ? done() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }), n);
  }
}

// Objects of the `tree` answer, with their centres.
export function objects(tree) {
  return tree.objects.map((o) => ({ ...o, centre: [o.rect[0] + o.rect[2] / 2, o.rect[1] + o.rect[3] / 2] }));
}

// The first active object whose path ends with `suffix` (a name, or "Parent/Name").
export function find(tree, suffix) {
  return objects(tree).find((o) => o.active && (o.path === suffix || o.path.endsWith('/' + suffix)));
}
